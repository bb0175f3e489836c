#pragma once
// The windowed game: opens the window, then runs the World frame by frame until the window
// closes or the game quits, feeding input, drawing, mixing sound and pacing frames.
#include <functional>
#include <string>

#include "engine/core/application.h"
#include "engine/platform/gl_window.h"

namespace eng {

class World;

// A phone's screen for the desktop window (--phone 2340x1080@440): its size in pixels and its
// density. The window takes that size, input is touch only and the interface keeps to the safe
// area at physical sizes.
struct PhoneScreen {
    int width = 0, height = 0;
    float dpi = 0;
    bool active() const { return width > 0 && height > 0; }
};

// Application events as a phone delivers them, reported after the loop has acted on them.
enum class AppEvent { Background, Foreground, LowMemory, FocusLost, FocusGained, ContextRestored };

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
    bool gles = kPhoneBuild;   // draw through OpenGL ES 3.0 instead of OpenGL 3.3 core
    float fixedFrameTime = 0;  // > 0: every frame steps this much game time, unpaced
    PhoneScreen phone;
    // A phone may drop the GL context while the app is in the background; this makes every
    // return from the background do so (tests), else only a context SDL reports lost is rebuilt.
    bool loseContextOnResume = false;
    // A phone stands still while it lacks focus (the notification shade, a system dialog); a
    // desktop window, phone mode included, keeps running when another window takes focus.
    bool pauseWhenUnfocused = kPhoneBuild;
    std::function<void(AppEvent)> onAppEvent;
};

// Returns the process exit code: 0 after a normal quit, 1 when no window could be opened or
// the screenshot could not be written.
int runWindowed(World& world, const WindowOptions& options);

// The screen a phone mode lays the interface out on: the phone's density, a safe area around
// the cut-out and gesture bar of a tall phone, controls of at least 9 mm, touch only.
ScreenMetrics phoneScreenMetrics(const PhoneScreen& phone);

// The 3D render scale for a display: full resolution up to 200 DPI, fewer pixels beyond, never
// below half.
float renderScaleForDpi(float dpi);
// The share of that scale the settings' graphics quality keeps (Application::qualityLevel):
// 0 draws the 3D scene at 70 %, 1 at 85 %, 2 and above at full scale. The interface is always
// drawn at full resolution.
float renderScaleForQuality(int qualityLevel);

}  // namespace eng
