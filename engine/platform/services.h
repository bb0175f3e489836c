#pragma once
// Desktop forms of the application services: web addresses open in the browser through
// xdg-open (fork and exec, never a shell), vibration goes to an SDL haptic device or a game
// controller's rumble when one exists.
#include <memory>
#include <string>

namespace eng {

class Application;

// Starts `program url` detached (no shell, no waiting for the browser). Returns false when
// the process could not be started.
bool launchDetached(const std::string& program, const std::string& url);

// The platform's folder for an app's own files, as a phone gives it (SDL's preference path:
// the app's internal storage on Android, ~/.local/share/<org>/<app> on Linux); created when
// missing. Empty when the platform has none.
std::string platformDataFolder(const std::string& organisation, const std::string& app);

class Haptics {
  public:
    Haptics();
    ~Haptics();
    // Opens the first haptic device; without one, vibrations are only counted (logged once).
    void open();
    void vibrate();
    bool hasDevice() const;
    // Installs the opener and the vibrator on the application.
    void install(Application& app);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
