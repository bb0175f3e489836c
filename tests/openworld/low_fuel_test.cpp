// The low-fuel warning in the open world leaves the driving controls usable.
#include "engine/vehicle/vehicle_controller.h"
#include "game/vehicle/TouchDriveButtons.h"
#include "scenes/driving/DrivingControls.h"
#include "tests/openworld/open_world_fixture.h"

namespace openworld_test {
namespace {

// Walks the character up to the parked car beside the spawn and taps GET IN.
void walkUpToParkedCar(GameManager* gm, eng::World& w) {
    eng::GameObject* parked = gm->PlayersCars[gm->CurrentPlayerCarNum].DummyVehicle.get();
    ASSERT_NE(parked, nullptr);
    gm->CurrentPlayer->transform().setPosition(parked->transform().position() + eng::Vec3{2.0f, 0, 0});
    for (int i = 0; i < 5; ++i) w.step(0.02f);
}

using LowFuelTest = OpenWorldTest;

TEST_F(LowFuelTest, WarningShowsWhileThePedalsStayPressable) {
    openWorld();
    walkUpToParkedCar(gm, *world);
    tap("GetInCar");
    ASSERT_FALSE(gm->onFoot());
    seconds(2.0);  // the interstitial's loading overlay after getting in
    auto* car = gm->CurrentPlayer->getComponent<eng::VehicleController>();
    ASSERT_NE(car, nullptr);
    car->fuelTank = car->fuelTankCapacity * 0.05f;
    seconds(0.1);
    ASSERT_TRUE(hud->FUELPANEL->activeInHierarchy());

    auto* buttons = world->findObjectOfType<TouchDriveButtons>(true);
    ASSERT_NE(buttons, nullptr);
    auto controls = scenes::driving::controlsOf(*buttons);
    for (auto* pedal : {controls.gas, controls.brake}) {
        eng::GameObject* reached = reachedAt(pedal->gameObject());
        EXPECT_EQ(reached, &pedal->gameObject()) << pedal->gameObject().name << " is covered";
    }
    tap("Refuel");
    EXPECT_FALSE(hud->FUELPANEL->activeInHierarchy());
    EXPECT_FLOAT_EQ(car->fuelTank, car->fuelTankCapacity);
}

}  // namespace
}  // namespace openworld_test
