#pragma once
// A world drawn for real into a small window (needs a display; skipped without one): a main
// camera, the frame renderer, and the brightness of the pixel where a world point lands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/world.h"
#include "engine/platform/gl_window.h"
#include "engine/platform/renderer.h"
#include "engine/render/camera.h"
#include "tests/support/fixture.h"

namespace testing_support {

class DrawTest : public WorldTest {
  protected:
    DrawTest(int width, int height) : width_(width), height_(height) {}
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        WorldTest::SetUp();
        eng::WindowSpec size;
        size.width = width_;
        size.height = height_;
        size.vsync = false;
        ASSERT_TRUE(window.create(size));
        renderer = std::make_unique<eng::FrameRenderer>();
        auto* o = world->createObject("Camera");
        o->tag = "MainCamera";
        cam = o->addComponent<eng::Camera>();
    }
    // Draws a frame and sums the red, green and blue of the pixel under `at`; with
    // SIDESTREET_SCENE_SHOT set, the frame is kept as that picture.
    int brightness(eng::Vec3 at) {
        renderer->render(*world, width_, height_);
        auto px = renderer->readPixels(width_, height_);
        if (const char* keep = std::getenv("SIDESTREET_SCENE_SHOT")) eng::savePng(keep, width_, height_, px);
        eng::Vec3 s = cam->worldToScreenPoint(at, {static_cast<float>(width_), static_cast<float>(height_)});
        size_t i =
            (static_cast<size_t>(height_ - 1 - static_cast<int>(s.y)) * width_ + static_cast<int>(s.x)) * 4;
        return px[i] + px[i + 1] + px[i + 2];
    }

    eng::GlWindow window;
    std::unique_ptr<eng::FrameRenderer> renderer;
    eng::Camera* cam = nullptr;

  private:
    int width_, height_;
};

}  // namespace testing_support
