#pragma once
// Command-line options of the sidestreet executable.
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
    bool help = false;
    bool headless = false;
    double seconds = 0;           // headless: game seconds to run; window: 0 = until closed
    float frameTime = 1.0f / 60;  // headless fixed frame time
    bool frameTimeGiven = false;  // --frame-time in a window: every frame steps that much
    std::string dataDir;          // persistent data folder override
    std::string assetsDir;        // asset folder override
    std::string scene;            // start scene by name; empty: the default start scene
    std::string screenshot;       // window: save a PNG of the window, then quit
    double screenshotAfter = 3;   // seconds of game time before the screenshot
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool gles = false;                    // --gles: OpenGL ES 3.0 (the default of a phone build)
    int phoneWidth = 0, phoneHeight = 0;  // --phone WxH[@DPI]: play as on that phone's screen
    float phoneDpi = 0;
    unsigned seed = 0;
    std::vector<std::string> settings;  // --set key=value, read by the services that own the key
    std::string script;                 // --script FILE: timed presses and taps (engine/input/input_script.h)
    std::string error;                  // set when the arguments could not be read
};

AppOptions parseOptions(int argc, char** argv);
// The data folder of the run: --data, else $SIDESTREET_DATA_DIR, else on a phone build the
// platform's folder for the app (`platformFolder`, when it gives one), else the desktop default.
std::string dataFolderFor(const AppOptions& options, bool phoneBuild,
                          const std::function<std::string()>& platformFolder);
std::string usage();
