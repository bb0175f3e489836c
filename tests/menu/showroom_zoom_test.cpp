// The main menu's zoom in the real menu scene, through the input record: a two-finger pinch
// moves the ZOOM slider a thousandth per pixel of spread, the view and its reflection camera
// close in together, and the pinch does not turn the view.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/effects/FloorReflection.h"
#include "tests/menu/menu_fixture.h"

namespace {

using menu_test::MenuTest;

class ShowroomZoomTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        openMenu();
        frame();
        if (world->find("ProfilePanel")) click("SaveButton");  // the first run asks for a name
        frame();
        zoom = object("ZoomSlider")->getComponent<eng::Slider>();
        view = object("Main Camera")->getComponent<eng::Camera>();
        reflection = object("ShowroomReflectionCamera")->getComponent<eng::Camera>();
        ASSERT_TRUE(zoom && view && reflection);
    }
    eng::Slider* zoom = nullptr;
    eng::Camera *view = nullptr, *reflection = nullptr;
};

TEST_F(ShowroomZoomTest, APinchZoomsTheViewAndItsReflectionTogetherWithoutTurningIt) {
    auto& in = eng::Input::ensure(*world);
    in.mouseAsTouch = false;
    EXPECT_FLOAT_EQ(zoom->value(), 0);
    EXPECT_FLOAT_EQ(view->fieldOfView, 40);
    in.touchDown(0, {860, 560});
    in.touchDown(1, {1060, 560});
    frame();
    const eng::Quat facing = view->transform().rotation();
    in.touchMove(0, {760, 560});
    in.touchMove(1, {1160, 560});  // 200 px wider
    frame();
    EXPECT_NEAR(zoom->value(), 0.2f, 1e-4);
    EXPECT_NEAR(view->fieldOfView, 38, 1e-3);  // 40 degrees wide, 30 fully zoomed
    EXPECT_FLOAT_EQ(reflection->fieldOfView, view->fieldOfView);
    EXPECT_NEAR(dot(view->transform().forward(), facing * eng::Vec3::forward()), 1, 1e-5);

    in.touchMove(0, {100, 560});
    in.touchMove(1, {1800, 560});
    frame();
    EXPECT_FLOAT_EQ(zoom->value(), 1);
    EXPECT_FLOAT_EQ(reflection->fieldOfView, 30);

    // The reflection camera stays the mirror image of the view in the platform deck.
    in.touchUp(0, {100, 560});
    in.touchUp(1, {1800, 560});
    frame();
    const eng::Vec3 eye = view->transform().position(), mirrored = reflection->transform().position();
    const float deck = reflection->getComponent<FloorReflection>()->floorHeight;
    EXPECT_NEAR(mirrored.x, eye.x, 1e-4);
    EXPECT_NEAR(mirrored.y, 2 * deck - eye.y, 1e-4);
    EXPECT_NEAR(reflection->transform().forward().y, -view->transform().forward().y, 1e-4);
}

}  // namespace
