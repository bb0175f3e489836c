// The windowed game on the desktop platform layer.
#include "app/window_mode.h"

#include "engine/platform/sdl_assets.h"
#include "engine/platform/services.h"
#include "engine/platform/window_loop.h"

// Copies the parsed options into the platform layer's own structure and blocks until the window
// loop ends; main returns the result as the exit code.
int runWindowMode(eng::World& world, const AppOptions& o) {
    eng::WindowOptions w;
    w.width = o.width;
    w.height = o.height;
    w.fullscreen = o.fullscreen;
    w.screenshotPath = o.screenshot;
    w.screenshotAfter = o.screenshotAfter;
    w.maxSeconds = o.seconds;
    w.gles = o.gles || eng::kPhoneBuild;
    if (o.frameTimeGiven) w.fixedFrameTime = o.frameTime;
    // All three stay zero unless --phone was given.
    w.phone = {o.phoneWidth, o.phoneHeight, o.phoneDpi};
    return eng::runWindowed(world, w);
}

std::string phoneDataFolder() {
    return eng::platformDataFolder("Sidestreet", "Sidestreet");
}

// The caller owns the reader. The branch is chosen at compile time, and on Android the folder
// argument goes unused.
std::unique_ptr<eng::AssetReader> phoneAssetReader(const std::string& folder) {
#ifdef __ANDROID__
    (void)folder;
    return std::make_unique<eng::SdlAssetReader>("");  // the APK's assets
#else
    return std::make_unique<eng::SdlAssetReader>(folder);
#endif
}
