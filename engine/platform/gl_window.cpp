/*
 * Opens an SDL window, gives it a desktop GL or GL ES context and writes pixel arrays as PNG
 * files. create works in a fixed order (hints, video system, GL attributes, window, context) and
 * stops at the first failure; the destructor undoes whatever was reached. Impl holds the handles,
 * and the queries answer with zero, false or a placeholder text while there is no window or
 * context. recreateContext swaps the context under a living window, reusing the settings that
 * create left.
 */
#include "engine/platform/gl_window.h"

#include <SDL.h>
#include <stb_image_write.h>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/platform/gl.h"

namespace eng {

struct GlWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoInit = false;
    bool es = false;
    bool vsync = true;

    bool makeContext() {
        context = SDL_GL_CreateContext(window);
        if (!context) {
            Log::error(std::string("Cannot create an ") + (es ? "OpenGL ES 3.0" : "OpenGL 3.3") +
                       " context: " + SDL_GetError());
            return false;
        }
        SDL_GL_MakeCurrent(window, context);
        // The swap interval belongs to the current context, so it is set after MakeCurrent. -1
        // asks for adaptive vsync, which a driver may refuse; then plain vsync (1) is used.
        if (vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
        if (!vsync) SDL_GL_SetSwapInterval(0);
        return true;
    }
};

GlWindow::GlWindow() : impl_(std::make_unique<Impl>()) {}

GlWindow::~GlWindow() {
    // The context goes before its window, and the video system last. Each step checks what create
    // managed to make, so a half-finished create is cleaned up too.
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    if (impl_->videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GlWindow::create(const WindowSpec& windowSpec) {
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    // Touch screens: real finger events, no synthetic mouse events from them (and back).
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    impl_->es = windowSpec.gles;
    impl_->vsync = windowSpec.vsync;
    // Phones reach GL ES through EGL; so does the ES context on an X11 desktop, which makes it
    // the same driver path as on a device.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, impl_->es ? "1" : "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::error(std::string("Cannot open a window: ") + SDL_GetError());
        return false;
    }
    // From here the destructor must balance the init, even if a later step fails.
    impl_->videoInit = true;
    if (impl_->es) {
        // SDL reads these attributes when it makes the window and the context, so they must be set
        // before SDL_CreateWindow.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // interface masks
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (windowSpec.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (windowSpec.hidden) flags |= SDL_WINDOW_HIDDEN;
    impl_->window = SDL_CreateWindow(windowSpec.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     windowSpec.width, windowSpec.height, flags);
    if (!impl_->window) {
        Log::error(std::string("Cannot open a window: ") + SDL_GetError());
        return false;
    }
    if (!impl_->makeContext()) return false;
    // The request and the driver's answer must agree, since isEs reports the request while
    // gl::program picks its shader header from the actual context.
    if (impl_->es != gl::contextIsEs()) {
        Log::error("The driver gave " + contextVersion() + " for an " + (impl_->es ? "OpenGL ES" : "OpenGL") +
                   " request");
        return false;
    }
    SDL_SetWindowMinimumSize(impl_->window, 320, 180);
    return true;
}

bool GlWindow::isEs() const {
    return impl_->es;
}

std::string GlWindow::contextVersion() const {
    if (!impl_->context) return "no context";
    const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return v ? v : "unknown";
}

bool GlWindow::recreateContext() {
    if (!impl_->window) return false;
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    impl_->context = nullptr;
    return impl_->makeContext();
}

bool GlWindow::isOpen() const {
    return impl_->context != nullptr;
}

void GlWindow::swap() {
    SDL_GL_SwapWindow(impl_->window);
}

Vec2 GlWindow::drawableSize() const {
    int w = 0, h = 0;
    if (impl_->window) SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 GlWindow::windowSize() const {
    int w = 0, h = 0;
    if (impl_->window) SDL_GetWindowSize(impl_->window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void GlWindow::toggleFullscreen() {
    if (!impl_->window) return;
    SDL_SetWindowFullscreen(impl_->window, isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool GlWindow::isFullscreen() const {
    // The desktop flag contains the bit of plain SDL_WINDOW_FULLSCREEN, so either kind of
    // fullscreen counts.
    return impl_->window && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

float GlWindow::displayDpi() const {
    float ddpi = 0;
    if (!impl_->window) return 0;
    int index = SDL_GetWindowDisplayIndex(impl_->window);
    if (index < 0 || SDL_GetDisplayDPI(index, &ddpi, nullptr, nullptr) != 0) return 0;
    return ddpi;
}

unsigned GlWindow::windowId() const {
    return impl_->window ? SDL_GetWindowID(impl_->window) : 0;
}

bool savePng(const std::string& path, int w, int h, const std::vector<unsigned char>& rgba) {
    files::Bytes bytes;
    auto append = [](void* ctx, void* data, int size) {
        auto* out = static_cast<files::Bytes*>(ctx);
        auto* p = static_cast<unsigned char*>(data);
        out->insert(out->end(), p, p + size);
    };
    // The product is computed in size_t, not in int: 2 by 3 pixels need 2 * 3 * 4 = 24 bytes.
    // Extra bytes are ignored, too few refuse the save.
    if (w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * h * 4) return false;
    if (!stbi_write_png_to_func(append, &bytes, w, h, 4, rgba.data(), w * 4)) return false;
    // The file is touched only after the whole image has been encoded in memory.
    return files::writeFileAtomic(path, bytes);
}

}  // namespace eng
