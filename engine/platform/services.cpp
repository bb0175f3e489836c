/*
 * Connects the application's vibration and web address hooks to the desktop. install sets both: an
 * address is handed to a detached program after a search of PATH, and a vibration goes to the
 * haptic device that open found, else to a controller, else to a single log line. The vibrator
 * hook keeps a pointer to the Haptics object, so that object must outlive the hook's use.
 */
#include "engine/platform/services.h"

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace eng {

// Walks the colon-separated folders and skips empty entries. The last folder has no colon after
// it, so its end is the string's end and the next start lies past it, which stops the loop.
bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// The child exits at once, so waitpid returns quickly, and its exit code says only whether the
// second fork worked. A failed exec ends the grandchild with 127, which nobody collects; install
// therefore checks PATH first.
bool launchDetached(const std::string& program, const std::string& url) {
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        // A grandchild runs the program so nothing waits for the browser and no zombie stays.
        pid_t grandchild = fork();
        if (grandchild == 0) {
            char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()), nullptr};
            execvp(argv[0], argv);
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Haptics::Impl {
    SDL_Haptic* haptic = nullptr;
    bool loggedMissing = false;
};

Haptics::Haptics() : impl_(std::make_unique<Impl>()) {}

Haptics::~Haptics() {
    if (impl_->haptic) SDL_HapticClose(impl_->haptic);
}

void Haptics::open() {
    if (impl_->haptic) return;
    if (SDL_WasInit(SDL_INIT_HAPTIC) == 0 && SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
    if (SDL_NumHaptics() <= 0) return;
    impl_->haptic = SDL_HapticOpen(0);
    // A device that cannot rumble is closed again, so vibrate falls through to the controllers and
    // hasDevice stays false.
    if (impl_->haptic && SDL_HapticRumbleInit(impl_->haptic) != 0) {
        SDL_HapticClose(impl_->haptic);
        impl_->haptic = nullptr;
    }
}

bool Haptics::hasDevice() const {
    return impl_->haptic != nullptr;
}

void Haptics::vibrate() {
    if (impl_->haptic) {
        SDL_HapticRumblePlay(impl_->haptic, 0.6f, 180);
        return;
    }
    // A game controller's rumble counts as the handset's motor.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i))
            if (auto* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i))) {
                // SDL returns 0 on success, so the first controller that accepts the rumble ends
                // the search.
                if (SDL_GameControllerRumble(pad, 0x9000, 0x9000, 180) == 0) return;
            }
    if (!impl_->loggedMissing) {
        impl_->loggedMissing = true;
        Log::info("No vibration device; vibrations are counted only");
    }
}

void Haptics::install(Application& app) {
    app.vibrator = [this] { vibrate(); };
    app.urlOpener = [](const std::string& url) {
        // The opener's own failure is not seen from here (it runs detached); a missing one is.
        if (!onPath("xdg-open") || !launchDetached("xdg-open", url)) {
            Log::warning("Could not start the web browser");
            return false;
        }
        return true;
    };
}

std::string platformDataFolder(const std::string& organisation, const std::string& app) {
    char* path = SDL_GetPrefPath(organisation.c_str(), app.c_str());
    if (!path) return {};
    std::string out = path;
    // SDL allocated the path, so it goes back through SDL_free once copied. The loop below turns
    // "/a/b/" into "/a/b" but keeps a lone "/".
    SDL_free(path);
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

}  // namespace eng
