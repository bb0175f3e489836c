// The camera button steps through the driving views in the open world, one camera at a time;
// the drone view keeps the driven car in sight and its rig follows whatever the player drives
// (after getting out, back in, and a swap).
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/vehicle_camera.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/camera/DrivingViews.h"
#include "game/camera/ShowcaseCameras.h"
#include "game/camera/SmallCameras.h"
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
        eng::Vec3 d = cam->transform().position() - gm->CurrentPlayer->transform().position();
        return eng::Vec2{d.x, d.z}.length();
    };
    auto above = [&] { return cam->transform().position().y - gm->CurrentPlayer->transform().position().y; };
    // Exactly one of the view components moves the camera.
    auto movers = [&] {
        return (int)cam->getComponent<eng::VehicleCamera>()->enabled() +
               (int)cam->getComponent<CameraController>()->enabled() +
               (int)cam->getComponent<IsoCamera>()->enabled() +
               (int)cam->getComponent<AutoCamera>()->enabled();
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

    // The drone: circling above the car, looking at it, with nothing between them, while the
    // car drives off.
    tap("CameraButton");
    EXPECT_EQ(views->view(), DrivingViews::View::Drone);
    EXPECT_EQ(movers(), 1);
    auto frames = [&](double s, bool driving) {
        for (double t = 0; t < s; t += 0.02) {
            frame(0.02f);
            eng::GameObject* driven = gm->CurrentPlayer.get();
            eng::Vec3 to = driven->transform().position() - cam->transform().position();
            ASSERT_GT(dot(cam->transform().forward(), to.normalized()), std::cos(25 * eng::kDeg2Rad));
            ASSERT_GT(-to.y, 2.5f);
            ASSERT_LT(to.length(), 18.0f);
            eng::RaycastHit hit;
            EXPECT_FALSE(eng::PhysicsSystem::of(*world).raycast(
                driven->transform().position(), -to.normalized(), hit, to.length(), ~eng::layerBit(8),
                eng::QueryTriggerInteraction::Ignore, driven))
                << "something stands between the drone and the car: " << hit.collider->gameObject().name;
            if (!driving) break;
        }
    };
    frames(0.1, true);
    auto& in = eng::Input::ensure(*world);
    in.key("w", true);
    frames(4.0, true);
    in.key("w", false);
    EXPECT_GT(car->speed(), 20.0f);

    // Parked 2 m from a tall building, on the side the drone starts from: the wall guard
    // brings the drone out in front of the facade, between it and the car.
    eng::BoxCollider* tall = nullptr;
    for (auto* b : world->findObjectsOfType<eng::BoxCollider>())
        if (b->gameObject().name == "Building" && b->size.y >= 14 && b->size.z >= 12) tall = b;
    ASSERT_NE(tall, nullptr);
    const eng::Vec3 centre = tall->transform().position();
    const float face = centre.x + tall->size.x * 0.5f;
    car->body()->setVelocity({});
    car->transform().setPositionAndRotation({face + 2.0f, 0.6f, centre.z}, eng::Quat::identity());
    seconds(1.5);
    for (int i = 0; i < 5; ++i) tap("CameraButton");  // round to the drone again: its first point
    ASSERT_EQ(views->view(), DrivingViews::View::Drone);
    frames(0.5, true);
    EXPECT_GT(cam->transform().position().x, face);
    EXPECT_LT(cam->transform().position().x, face + 2.0f);

    // The rig goes after whatever the player drives: the walker after getting out, the car
    // again after getting back in.
    eng::GameObject* rig = world->find("DroneRig");
    ASSERT_NE(rig, nullptr);
    seconds(4.0);
    tap("GetOutOfCar");
    seconds(1.0);
    ASSERT_TRUE(gm->onFoot());
    walkTo(gm->CurrentPlayer->transform().position() + eng::Vec3{6, 0, 0});
    seconds(1.0);
    EXPECT_LT((rig->transform().position() - gm->CurrentPlayer->transform().position()).length(), 0.5f);
    getInParkedCar();
    EXPECT_EQ(views->view(), DrivingViews::View::Drone);
    EXPECT_LT((rig->transform().position() - gm->CurrentPlayer->transform().position()).length(), 0.5f);
    frames(0.1, false);

    // Swapping into another parked car: the rig moves on to it.
    eng::GameObject* other = nullptr;
    for (int k = 0; k < (int)gm->PlayersCars.size() && !other; ++k)
        if (k != gm->CurrentPlayerCarNum && gm->PlayersCars[k].DummyVehicle &&
            gm->PlayersCars[k].DummyVehicle->activeInHierarchy())
            other = gm->PlayersCars[k].DummyVehicle.get();
    ASSERT_NE(other, nullptr);
    eng::GameObject* before = gm->CurrentPlayer.get();
    before->getComponent<eng::VehicleController>()->body()->setVelocity({});
    before->transform().setPositionAndRotation(other->transform().position() + eng::Vec3{0, 0, -4.5f},
                                               eng::Quat::identity());
    for (double t = 0; t < 3 && !hud->swapbtn->activeSelf(); t += 0.02) frame(0.02f);
    ASSERT_TRUE(hud->swapbtn->activeSelf());
    tap("swapbtn");
    ASSERT_NE(gm->CurrentPlayer.get(), before);
    seconds(2.5);  // the loading overlay that follows a swap holds the game still
    EXPECT_LT((rig->transform().position() - gm->CurrentPlayer->transform().position()).length(), 0.5f);
    in.key("w", true);  // off, clear of the parked row
    frames(3.0, true);
    in.key("w", false);

    tap("CameraButton");
    seconds(1.0);
    EXPECT_EQ(views->view(), DrivingViews::View::Chase);
    EXPECT_NEAR(ground(), 6.0f, 1.5f);
    EXPECT_LT(above(), 4.0f);
    EXPECT_EQ(movers(), 1);
}

}  // namespace
}  // namespace openworld_test
