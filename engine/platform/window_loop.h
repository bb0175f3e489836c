#pragma once
// The windowed game: opens the window, then runs the World frame by frame until the window
// closes or the game quits, feeding input, drawing, mixing sound and pacing frames.
#include <string>

namespace eng {

class World;

struct WindowOptions {
    std::string title = "Sidestreet";
    int width = 1280, height = 720;
    bool fullscreen = false;
    // Save a PNG of the window after this many seconds of game time, then quit.
    std::string screenshotPath;
    double screenshotAfter = 3;
    double maxSeconds = 0;  // 0: until the window closes
    float renderScale = 0;  // 0: chosen from the display's DPI
    bool audio = true;
};

// Returns the process exit code: 0 after a normal quit, 1 when no window could be opened or
// the screenshot could not be written.
int runWindowed(World& world, const WindowOptions& options);

// The 3D render scale for a display: full resolution up to 200 DPI, fewer pixels beyond, never
// below half.
float renderScaleForDpi(float dpi);

}  // namespace eng
