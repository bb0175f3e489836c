#pragma once
// An SDL window with an OpenGL 3.3 core or OpenGL ES 3.0 context (resizable, high-DPI aware).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/vecmath.h"

namespace eng {

struct WindowSpec {
    std::string title = "Sidestreet";
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool hidden = false;  // benchmarks draw without showing the window
    bool vsync = true;
    bool gles = kPhoneBuild;  // an OpenGL ES 3.0 context through EGL, as on phones
};

class GlWindow {
  public:
    GlWindow();
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // Logs the reason and returns false when no window or context can be made (no display).
    bool create(const WindowSpec& windowSpec);
    bool isOpen() const;
    void swap();
    Vec2 drawableSize() const;  // pixels
    Vec2 windowSize() const;    // window coordinates (smaller on high-DPI screens)
    void toggleFullscreen();
    bool isFullscreen() const;
    float displayDpi() const;  // 0 when unknown
    unsigned windowId() const;
    bool isEs() const;
    // The driver's version text of the context ("OpenGL ES 3.2 Mesa ...").
    std::string contextVersion() const;
    // Throws the context away and makes a new one on the same window, as a phone does when
    // the app returns from the background: every GL object of the old one is gone.
    bool recreateContext();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Saves RGBA pixels (rows top to bottom) as a PNG through the atomic file writer.
bool savePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba);

}  // namespace eng
