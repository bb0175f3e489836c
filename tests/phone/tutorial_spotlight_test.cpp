// The first visit's "Tap GET IN" step drawn for real (needs a display): the dimming over the
// gameplay scene leaves the hole over GET IN exactly as it is.
#include <array>
#include <cstdlib>

#include "engine/platform/gl_window.h"
#include "engine/platform/renderer.h"
#include "tests/openworld/open_world_fixture.h"

namespace phone_test {
namespace {

using SpotlightDrawTest = openworld_test::OpenWorldTest;

// Drawn for real: at "Tap GET IN" the screen is dimmed everywhere but in the hole over GET IN,
// where the picture is exactly what it is without the dimming.
TEST_F(SpotlightDrawTest, TheGetInStepDimsTheScreenExceptAHoleOverGetIn) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    openWorld(true);
    tap("TutorialStart");
    walkTo(world->find("TutorialTrigger")->transform().position());
    seconds(0.2);
    eng::GameObject* spot = world->find("GetInSpotlight");
    ASSERT_NE(spot, nullptr);
    ASSERT_TRUE(world->find("SpotlightDim"));

    constexpr int kW = 960, kH = 540;
    eng::GlWindow window;
    eng::WindowSpec setup;
    setup.width = kW;
    setup.height = kH;
    setup.hidden = true;
    setup.vsync = false;
    ASSERT_TRUE(window.create(setup));
    eng::FrameRenderer renderer;
    auto shot = [&] {
        renderer.render(*world, kW, kH);
        return renderer.readPixels(kW, kH);
    };
    const auto dimmed = shot();
    spot->setActive(false);
    const auto plain = shot();
    spot->setActive(true);
    if (const char* keep = std::getenv("SIDESTREET_UI_SHOT")) eng::savePng(keep, kW, kH, dimmed);
    auto rgb = [&](const std::vector<unsigned char>& px, eng::Vec2 at) {
        const size_t i =
            (static_cast<size_t>(kH - 1 - static_cast<int>(at.y)) * kW + static_cast<size_t>(at.x)) * 4;
        return std::array<int, 3>{px[i], px[i + 1], px[i + 2]};
    };
    const eng::Rect button =
        hud->GetInCar->gameObject().getComponent<eng::RectTransform>()->screenRect({kW, kH});
    for (eng::Vec2 at : {button.center(), eng::Vec2{button.x + 4, button.y + 4}}) {
        const auto a = rgb(dimmed, at), b = rgb(plain, at);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(a[k], b[k], 3) << "the hole is dimmed at " << at.x << "," << at.y;
    }
    int checked = 0;
    for (eng::Vec2 at : {eng::Vec2{kW * 0.5f, kH * 0.5f}, eng::Vec2{kW * 0.3f, kH * 0.7f},
                         eng::Vec2{40, kH - 40.0f}, eng::Vec2{button.x - 30, button.center().y}}) {
        const auto a = rgb(dimmed, at), b = rgb(plain, at);
        const int lit = b[0] + b[1] + b[2];
        if (lit < 60) continue;  // too dark to tell
        EXPECT_LT(a[0] + a[1] + a[2], lit * 0.65f) << "not dimmed at " << at.x << "," << at.y;
        ++checked;
    }
    EXPECT_GE(checked, 2);
}

}  // namespace
}  // namespace phone_test
