#pragma once
// Application services: quitting, opening a web address, the identifier, network
// reachability, handset vibration and the persistent data folder.
#include <functional>
#include <string>
#include <vector>

namespace eng {

enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

class Application {
  public:
    const std::string& persistentDataPath() const { return persistentDataPath_; }
    const std::string& identifier() const { return identifier_; }

    NetworkReachability internetReachability = NetworkReachability::ViaLocalAreaNetwork;

    // Graphics quality level chosen in the settings (0 lowest); the renderer reads it:
    // 0 draws objects up to 150 m from the camera, 1 up to 400 m, 2 and above up to the far plane.
    int qualityLevel = 0;
    static float drawDistance(int qualityLevel) {
        return qualityLevel <= 0 ? 150.0f : qualityLevel == 1 ? 400.0f : 1e30f;
    }
    // Sun shadows from level 1 (a coarser map at 1), particle effects from level 1: a slow
    // phone at level 0 draws neither.
    static bool shadowsEnabled(int qualityLevel) { return qualityLevel >= 1; }
    static int shadowMapSize(int qualityLevel) { return qualityLevel >= 2 ? 2048 : 1024; }
    // Half the side of the square around the camera's focus that receives shadows, metres.
    static float shadowRange(int qualityLevel) { return qualityLevel >= 2 ? 70.0f : 45.0f; }
    static bool particlesEnabled(int qualityLevel) { return qualityLevel >= 1; }

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Only http and https addresses are handed on; never through a shell.
    void openURL(const std::string& url);
    const std::vector<std::string>& openedURLs() const { return openedURLs_; }
    // The desktop runtime installs the real opener (xdg-open through fork/exec).
    std::function<void(const std::string&)> urlOpener;

    // One short vibration; counted so a headless run can tell, forwarded when a device exists.
    void vibrate();
    int vibrationCount() const { return vibrations_; }
    std::function<void()> vibrator;

  private:
    friend class World;
    std::string persistentDataPath_;
    std::string identifier_;
    bool quitRequested_ = false;
    std::vector<std::string> openedURLs_;
    int vibrations_ = 0;
};

}  // namespace eng
