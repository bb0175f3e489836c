// The gameplay scene of the real game, stepped headless to the same moment, drawn once through
// OpenGL 3.3 core and once through OpenGL ES 3.0: the two pictures agree within a small
// tolerance (the drivers may round differently), and both show the city, not an empty frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/platform/gl_window.h"
#include "engine/platform/renderer.h"
#include "tests/phone/phone_fixture.h"

namespace {

constexpr int kW = 960, kH = 540;

class ContextPictureTest : public phone_test::GameWorldTest {
  protected:
    std::vector<unsigned char> draw(bool es) {
        eng::GlWindow window;
        eng::WindowSpec setup;
        setup.width = kW;
        setup.height = kH;
        setup.vsync = false;
        setup.gles = es;
        if (!window.create(setup)) return {};
        eng::FrameRenderer renderer;
        renderer.render(*world, kW, kH);
        auto px = renderer.readPixels(kW, kH);
        if (const char* keep = std::getenv("SIDESTREET_CONTEXT_SHOT"))
            eng::savePng(std::string(keep) + (es ? "-gles.png" : "-gl.png"), kW, kH, px);
        return px;
    }
};

TEST_F(ContextPictureTest, GameplaySceneLooksTheSameOnBothContexts) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    world->prefs().setInt("QualitySet", 2);  // sun shadows, particles, the full draw distance
    startGameplay(ModeTypes::OpenWorld, 0, {kW, kH});
    run(2.0, 0.02f);
    ASSERT_EQ(world->app().qualityLevel, 2);
    auto core = draw(false);
    auto es = draw(true);
    ASSERT_EQ(core.size(), static_cast<size_t>(kW) * kH * 4);
    ASSERT_EQ(es.size(), core.size());
    long differing = 0;
    double sum = 0;
    long light = 0, dark = 0;
    for (size_t i = 0; i < core.size(); i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c) {
            int d = std::abs(core[i + c] - es[i + c]);
            sum += d;
            worst = std::max(worst, d);
        }
        differing += worst > 24;
        int l = (core[i] * 3 + core[i + 1] * 6 + core[i + 2]) / 10;
        light += l > 150;
        dark += l < 60;
    }
    long pixels = static_cast<long>(kW) * kH;
    EXPECT_LT(sum / (pixels * 3.0), 1.5) << "mean difference per channel";
    EXPECT_LT(differing, pixels / 200) << "pixels that differ clearly";
    EXPECT_GT(light, pixels / 20) << "the picture shows the lit city and the interface";
    EXPECT_GT(dark, pixels / 50);
}

}  // namespace
