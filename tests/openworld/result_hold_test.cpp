// Under a level result the driving view holds still and the car takes no input; going on
// from the result gives both back. Played in the real gameplay scene: a phone-call mission
// that runs out of time while the player keeps the throttle key down.
#include "engine/input/input.h"
#include "engine/vehicle/vehicle_camera.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/camera/DrivingViews.h"
#include "tests/openworld/open_world_fixture.h"

namespace openworld_test {
namespace {

using ResultHoldTest = OpenWorldTest;

TEST_F(ResultHoldTest, AFailedMissionStopsCarAndViewAndContinueGivesThemBack) {
    openWorld();
    getInParkedCar();
    auto* car = gm->CurrentPlayer->getComponent<eng::VehicleController>();
    eng::GameObject* cam = world->find("PlayerCarCam");
    ASSERT_NE(car, nullptr);
    ASSERT_NE(cam, nullptr);
    auto* views = cam->getComponent<DrivingViews>();
    bool called = false;
    for (double t = 0; t < 91 && !called; t += 0.02) {
        frame(0.02f);
        called = hud->mobilePanel->activeSelf();
    }
    ASSERT_TRUE(called);
    tap("AcceptCall");
    runGame(1.0, 0.02f);  // and the accepted mission's "Loading Ad..." overlay
    auto& in = eng::Input::ensure(*world);
    in.key("w", true);
    seconds(2.0);
    ASSERT_GT(car->speed(), 20.0f);
    hud->TotalTime = 0.3f;  // the clock runs out with the throttle still held
    seconds(0.5);
    ASSERT_TRUE(hud->FailPanel->activeSelf());
    EXPECT_TRUE(views->holding());

    // The picture stands still and the car rolls to a stop, key or no key.
    const eng::Vec3 held = cam->transform().position();
    const eng::Quat look = cam->transform().rotation();
    seconds(6.0);
    EXPECT_EQ(cam->transform().position(), held);
    EXPECT_EQ(cam->transform().rotation(), look);
    EXPECT_LT(car->speed(), 3.0f);
    tap("CameraButton");  // under the panel: nothing there to press
    EXPECT_EQ(views->view(), DrivingViews::View::Chase);

    tap("ContinueButton");
    runGame(4.5, 0.02f);  // the loading panel and the ad overlay after continuing
    EXPECT_FALSE(views->holding());
    EXPECT_TRUE(car->canControl);
    EXPECT_TRUE(cam->getComponent<eng::VehicleCamera>()->enabled());
    seconds(2.0);
    EXPECT_GT(car->speed(), 15.0f);
    EXPECT_GT((cam->transform().position() - held).length(), 5.0f);
    in.key("w", false);
}

}  // namespace
}  // namespace openworld_test
