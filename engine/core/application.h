#pragma once
// Application services: quitting, opening a web address, the identifier, network
// reachability, handset vibration and the persistent data folder.
#include <functional>
#include <string>
#include <vector>

namespace eng {

// A build configured for a phone (SIDESTREET_PHONE_BUILD) starts on OpenGL ES and keeps its
// data in the platform's preference folder.
#ifdef SIDESTREET_PHONE_BUILD
constexpr bool kPhoneBuild = true;
#else
constexpr bool kPhoneBuild = false;
#endif

enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

// What the platform knows of the screen the interface is laid out on. All zero on a desktop
// window; a phone (or the desktop's phone mode) sets its density, the safe area around a notch
// and the gesture bar, and the smallest size a thumb can hit.
struct ScreenMetrics {
    float dpi = 0;  // 0: unknown
    // Pixels along each edge that a notch, rounded corners or the gesture bar may cover.
    float insetLeft = 0, insetRight = 0, insetTop = 0, insetBottom = 0;
    // Controls are grown to at least this size when the density is known (0: as laid out).
    float minControlMm = 0;
    bool touchOnly = false;  // no mouse, no keyboard, no hover
    float pixelsPerMm() const { return dpi / 25.4f; }
    float minControlPixels() const { return dpi > 0 ? minControlMm * pixelsPerMm() : 0; }
};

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
    // Cameras' per-layer cull distances (the small street furniture) are scaled by this: a slow
    // phone at level 0 draws the small things only close by.
    static float detailDistanceScale(int qualityLevel) { return qualityLevel <= 0 ? 0.5f : 1.0f; }
    // Sun shadows from level 1 (a coarser map at 1), particle effects from level 1: a slow
    // phone at level 0 draws neither.
    static bool shadowsEnabled(int qualityLevel) { return qualityLevel >= 1; }
    static int shadowMapSize(int qualityLevel) { return qualityLevel >= 2 ? 2048 : 1024; }
    // Half the side of the square around the camera's focus that receives shadows, metres.
    static float shadowRange(int qualityLevel) { return qualityLevel >= 2 ? 70.0f : 45.0f; }
    static bool particlesEnabled(int qualityLevel) { return qualityLevel >= 1; }
    // Switches under the quality level (a benchmark compares the frame without them).
    bool shadows = true, particles = true;
    bool drawsShadows() const { return shadows && shadowsEnabled(qualityLevel); }
    bool runsParticles() const { return particles && particlesEnabled(qualityLevel); }

    ScreenMetrics screen;

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Only http and https addresses are handed on; never through a shell. False when the
    // address was refused or nothing could open it (no opener, no browser).
    bool openURL(const std::string& url);
    const std::vector<std::string>& openedURLs() const { return openedURLs_; }
    // The desktop runtime installs the real opener (xdg-open through fork/exec).
    // Returns false when no browser could be started.
    std::function<bool(const std::string&)> urlOpener;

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
