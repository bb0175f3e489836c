// The camera button steps through the driving views in the open world, one camera at a time.
#include "engine/vehicle/vehicle_camera.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/camera/DrivingViews.h"
#include "game/camera/ShowcaseCameras.h"
#include "tests/openworld/open_world_fixture.h"

namespace openworld_test {
namespace {

using DrivingViewsTest = OpenWorldTest;

TEST_F(DrivingViewsTest, TheCameraButtonCyclesTheViewsAndTheCameraMovesAsEachSays) {
    openWorld();
    getInParkedCar();
    auto* car = gm->CurrentPlayer->getComponent<eng::VehicleController>();
    ASSERT_NE(car, nullptr);
    eng::GameObject* cam = world->find("PlayerCarCam");
    ASSERT_NE(cam, nullptr);
    auto* views = cam->getComponent<DrivingViews>();
    ASSERT_NE(views, nullptr);
    ASSERT_EQ(views->view(), DrivingViews::View::Chase);

    // Where the camera sits from the car: along the ground and above it.
    auto ground = [&] {
        eng::Vec3 d = cam->transform().position() - car->transform().position();
        return eng::Vec2{d.x, d.z}.length();
    };
    auto above = [&] { return cam->transform().position().y - car->transform().position().y; };
    // Exactly one of the view components moves the camera.
    auto movers = [&] {
        return (int)cam->getComponent<eng::VehicleCamera>()->enabled() +
               (int)cam->getComponent<CameraController>()->enabled() +
               (int)cam->getComponent<IsoCamera>()->enabled();
    };
    EXPECT_EQ(movers(), 1);
    EXPECT_NEAR(ground(), 6.0f, 1.5f);

    tap("CameraButton");
    seconds(0.5);
    EXPECT_EQ(views->view(), DrivingViews::View::Bumper);
    EXPECT_LT(ground(), 3.0f);
    EXPECT_EQ(movers(), 1);

    tap("CameraButton");
    seconds(3.0);
    EXPECT_EQ(views->view(), DrivingViews::View::FarChase);
    EXPECT_GT(ground(), 9.0f);
    EXPECT_GT(above(), 3.0f);
    EXPECT_EQ(movers(), 1);

    tap("CameraButton");
    seconds(1.0);
    EXPECT_EQ(views->view(), DrivingViews::View::TopDown);
    EXPECT_GT(above(), 20.0f);
    EXPECT_LT(cam->transform().forward().y, -0.9f);
    EXPECT_EQ(movers(), 1);

    tap("CameraButton");
    seconds(1.0);
    EXPECT_EQ(views->view(), DrivingViews::View::Chase);
    EXPECT_NEAR(ground(), 6.0f, 1.5f);
    EXPECT_LT(above(), 4.0f);
    EXPECT_EQ(movers(), 1);
}

}  // namespace
}  // namespace openworld_test
