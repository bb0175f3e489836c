/*
 * Draws one frame: clears, lets the scene pass draw the cameras, then puts the interface on top.
 * With a render scale below 1 the scene goes into an offscreen framebuffer and is stretched over
 * framebuffer 0 before the interface is drawn at full size. Impl owns both passes, that
 * framebuffer and the frame's statistics. The read functions turn GL's bottom-up rows into
 * top-down ones.
 */
#include "engine/platform/renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/gl.h"
#include "engine/platform/scene_pass.h"
#include "engine/platform/ui_pass.h"

namespace eng {

struct FrameRenderer::Impl {
    ScenePass scene;
    UIPass ui;
    RenderStats stats;
    GLuint fbo = 0, color = 0, depth = 0;
    int fboW = 0, fboH = 0;

    void ensureTarget(int w, int h) {
        // Storage is remade only when the size changes; the names are kept. Renderbuffers are
        // enough, since the picture is copied out and not sampled.
        if (fbo && w == fboW && h == fboH) return;
        if (!fbo) {
            glGenFramebuffers(1, &fbo);
            glGenRenderbuffers(1, &color);
            glGenRenderbuffers(1, &depth);
        }
        fboW = w, fboH = h;
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    ~Impl() {
        if (fbo) {
            glDeleteFramebuffers(1, &fbo);
            glDeleteRenderbuffers(1, &color);
            glDeleteRenderbuffers(1, &depth);
        }
    }
};

FrameRenderer::FrameRenderer() : impl_(std::make_unique<Impl>()) {}
FrameRenderer::~FrameRenderer() = default;

void FrameRenderer::collectUnused() {
    impl_->scene.cache().collect();
}

const RenderStats& FrameRenderer::stats() const {
    return impl_->stats;
}

void FrameRenderer::render(World& world, int width, int height) {
    auto& s = impl_->stats;
    // Reset before the size check, so a window of no size reports an empty frame.
    s.reset();
    if (width <= 0 || height <= 0) return;
    float scale = clampf(renderScale, 0.5f, 1.0f);
    // At scale 0.5 a 1920 by 1080 window gives a 960 by 540 scene; at 1 the sizes match and the
    // scene is drawn straight into the bound framebuffer.
    int sw = std::max(1, static_cast<int>(std::lround(width * scale)));
    int sh = std::max(1, static_cast<int>(std::lround(height * scale)));
    bool offscreen = sw != width || sh != height;
    if (offscreen) {
        impl_->ensureTarget(sw, sh);
        // ScenePass::draw takes the framebuffer bound here as the screen and goes back to it after
        // each render texture.
        glBindFramebuffer(GL_FRAMEBUFFER, impl_->fbo);
    }
    // glClear obeys the scissor box and the depth mask, so both are opened first.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, sw, sh);
    // Behind every camera (or alone, in a scene of interface only): a calm dark blue.
    glClearColor(0.07f, 0.09f, 0.15f, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    impl_->scene.draw(world, sw, sh, s);
    if (offscreen) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, sw, sh, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    if (drawInterface) impl_->ui.draw(world, width, height, s);
    gl::checkError("frame");
}

std::vector<unsigned char> FrameRenderer::readTexture(const Texture& texture) const {
    auto px = impl_->scene.cache().readTarget(texture);
    if (px.empty()) return px;
    const size_t row = static_cast<size_t>(texture.width) * 4;
    // Swaps rows in pairs in place: of 5 rows, 0 trades with 4 and 1 with 3, while row 2 stays.
    for (int y = 0; y < texture.height / 2; ++y)
        std::swap_ranges(px.begin() + static_cast<std::ptrdiff_t>(y * row),
                         px.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         px.begin() + static_cast<std::ptrdiff_t>((texture.height - 1 - y) * row));
    return px;
}

std::vector<unsigned char> FrameRenderer::readPixels(int width, int height) const {
    std::vector<unsigned char> px(static_cast<size_t>(width) * height * 4);
    std::vector<unsigned char> flipped(px.size());
    // Reads the back buffer, whose content is undefined after a swap, so call this before
    // swapping.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(&px[static_cast<size_t>(height - 1 - y) * row], row,
                    &flipped[static_cast<size_t>(y) * row]);
    // Blending changes the alpha, so the picture is made opaque.
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    return flipped;
}

}  // namespace eng
