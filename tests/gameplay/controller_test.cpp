// Walking, driving and switching cars (GameManager, PickableCar, the swap through TriggerHandler).
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/gameplay/MapLine.h"
#include "tests/gameplay/gameplay_fixture.h"

using namespace gameplay_test;
using eng::Vec3;

namespace {

// Adds nothing to GameplayTest except a name for the group. The tests call choose(), then
// buildScene(), then at least one frame before they act on the scene.
class ControllerTest : public GameplayTest {};

TEST_F(ControllerTest, OpenWorldStartPutsThePlayerOnFootAtTheSpawnWithTheChosenCarParked) {
    choose(ModeTypes::OpenWorld, 1, 0);
    buildScene();
    frame();
    EXPECT_TRUE(gm->onFoot());
    EXPECT_EQ(gm->CurrentPlayer.get(), player);
    EXPECT_NEAR(distance(player->transform().position(), charSpawn->transform().position()), 0, 1e-4);
    // The fixture builds this parked car inactive at {10, 0.6, 30}, so finding it active at the
    // car spawn, {-10, 0.6, 0}, shows that the start itself moved it and switched it on.
    auto* parked = gm->PlayersCars[0].DummyVehicle.get();
    EXPECT_TRUE(parked->activeSelf());
    EXPECT_NEAR(distance(parked->transform().position(), carSpawn->transform().position()), 0, 1e-4);
    EXPECT_EQ(ads->loadsIad, 1);  // the open world loads its ads
    EXPECT_TRUE(gm->isInvoking(&GameManager::callComing));
    EXPECT_EQ(world->prefs().getInt("RampValue", 0), 1);
    EXPECT_EQ(world->time().targetFrameRate, 60);
}

TEST_F(ControllerTest, MissionStartLoadsNoAdsStartsNoTimersAndTurnsTheRouteOnAfterThreeSeconds) {
    choose(ModeTypes::CheckPoint, 1);
    bool routeOn = false;
    buildScene([&] {
        // Slot 0 is filler, so the chosen level 1 finds the two-checkpoint level at index 1.
        mission->CheckPointLevels = {LevelClass{}, checkpointLevel(2)};
        auto* line = gm->Mapline->addComponent<MapLine>();
        // Starts disabled, so an enabled line later on can only be the work of the running game.
        line->setEnabled(false);
    });
    frame();
    EXPECT_EQ(ads->loadsIad, 0);
    EXPECT_FALSE(gm->isInvoking(&GameManager::callComing));
    EXPECT_FALSE(world->prefs().hasKey("RampValue"));
    // Brackets the delay: the line must still be off after about 2.9 s, and on once another 0.2 s
    // takes the total to about 3.1 s.
    runGame(2.9);
    routeOn = gm->Mapline->getComponent<MapLine>()->enabled();
    EXPECT_FALSE(routeOn);
    runGame(0.2);
    EXPECT_TRUE(gm->Mapline->getComponent<MapLine>()->enabled());
}

TEST_F(ControllerTest, WalkingIntoAParkedCarOffersItAndGettingInReplacesItWithTheDrivableCar) {
    choose(ModeTypes::OpenWorld, 1, 0);
    buildScene();
    frame();
    auto* parked = gm->PlayersCars[1].DummyVehicle.get();
    // The parked car stands at y 0.6 and the walker's origin is at its feet, so taking off 0.6
    // puts the feet on the ground at y 0, well inside the car's trigger zone.
    player->transform().setPosition(parked->transform().position() + Vec3{0, -0.6f, 0});
    run(0.1);
    EXPECT_TRUE(hud->GetInCar->gameObject().activeSelf());
    EXPECT_EQ(gm->CurrentPlayerCarNum, 1);
    EXPECT_EQ(gm->CurrentDummyCar.get(), parked);

    // Taken just before getting in, so the check at the end measures this one opening and does not
    // depend on earlier ones.
    int gates = gate->opened;
    gm->GetInCar();
    auto* car = gm->PlayersCars[1].DrivableCar.get();
    EXPECT_EQ(gm->CurrentPlayer.get(), car);
    EXPECT_FALSE(gm->onFoot());
    EXPECT_TRUE(car->activeSelf());
    EXPECT_FALSE(parked->activeSelf());
    EXPECT_FALSE(player->activeSelf());
    EXPECT_NEAR(distance(car->transform().position(), parked->transform().position()), 0, 1e-4);
    EXPECT_TRUE(hud->CarControlsPanel->activeSelf());
    EXPECT_FALSE(hud->CharacterControlsPanel->activeSelf());
    EXPECT_FALSE(hud->GetInCar->gameObject().activeSelf());
    EXPECT_TRUE(hud->GetOutOfCar->gameObject().activeSelf());
    EXPECT_EQ(hud->CurrentControlsPanel.get(), hud->CarControlsPanel.get());
    EXPECT_EQ(gm->MiniMapCamera->transform().parent(), &car->transform());
    EXPECT_EQ(gate->opened, gates + 1);  // the interstitial gate
}

TEST_F(ControllerTest, GettingOutParksTheCarOnTheGroundKeepingItsOldRotationAndPutsTheWalker35AlongX) {
    choose(ModeTypes::OpenWorld, 1, 0);
    buildScene();
    frame();
    // Stands in for walking up to the car: GetInCar works on CurrentDummyCar, which the walker's
    // touch would otherwise set.
    gm->CurrentDummyCar = gm->PlayersCars[0].DummyVehicle;
    gm->GetInCar();
    auto* car = gm->CurrentPlayer.get();
    auto* parked = gm->PlayersCars[0].DummyVehicle.get();
    // The parked car's rotation before the drive. The driven car is then turned by 90 degrees, so
    // the two possible sources of the final rotation can be told apart.
    eng::Quat before = parked->transform().rotation();
    car->transform().setPositionAndRotation({50, 2, 60}, eng::Quat::euler(0, 90, 0));
    eng::LogCapture log;
    gm->GetOutOfCar();
    EXPECT_EQ(log.count("this one is working"), 1);
    EXPECT_TRUE(gm->onFoot());
    // The height comes from the ground, whose top is at y 0, and not from the driven car's y of 2:
    // the parked car ends at 0.8.
    EXPECT_NEAR(distance(parked->transform().position(), Vec3{50, 0.8f, 60}), 0, 1e-3);
    EXPECT_LT(eng::angleBetween(parked->transform().rotation(), before), 0.01f);
    // 50 + 3.5 = 53.5 along the world's X. The driven car's own side axis points along Z after the
    // 90 degree turn, so an offset taken from that car would fail here.
    EXPECT_NEAR(distance(player->transform().position(), Vec3{53.5f, 0.8f, 60}), 0, 1e-3);
    EXPECT_LT(eng::angleBetween(player->transform().rotation(), before), 0.01f);
    EXPECT_FALSE(car->activeSelf());
    EXPECT_TRUE(parked->activeSelf());
    EXPECT_TRUE(hud->CharacterControlsPanel->activeSelf());
    EXPECT_FALSE(hud->GetInCar->gameObject().activeSelf());  // shown only at the next parked car

    // Over empty space the parked car stays where it stood.
    gm->GetInCar();
    // The ground reaches only 200 from the centre along X and Z, so nothing lies below this point.
    gm->CurrentPlayer->transform().setPosition({900, 5, 900});
    gm->GetOutOfCar();
    // 53.5 - 3.5 gives x 50, the place where the first exit parked the car. The walker is again
    // put 3.5 from the parked car, not beside the driven one at 900.
    EXPECT_NEAR(distance(parked->transform().position(), Vec3{53.5f, 0.8f, 60} - Vec3{3.5f, 0, 0}), 0, 1e-3);
    EXPECT_NEAR(distance(player->transform().position(), Vec3{53.5f, 0.8f, 60}), 0, 1e-3);
}

TEST_F(ControllerTest, TouchingAParkedCarWhileDrivingOffersTheSwapAndSwappingDrivesIt) {
    choose(ModeTypes::OpenWorld, 1, 0);
    buildScene();
    frame();
    gm->CurrentDummyCar = gm->PlayersCars[0].DummyVehicle;
    gm->GetInCar();
    // Getting in opens the ad overlay, which holds the game's clock. It has to close before
    // driveTo, or physics would not notice the move.
    passGate();
    auto* other = gm->PlayersCars[1].DummyVehicle.get();
    // The target z is 30 - 4.5 = 25.5, which puts the front of the 4 long car at 27.5. The parked
    // car's trigger begins at 26.5 and its solid box at 28, so the cars touch the zone without
    // colliding.
    driveTo(other->transform().position() + Vec3{0, 0, -4.5f});
    EXPECT_TRUE(hud->swapbtn->activeSelf());
    EXPECT_FALSE(hud->GetInCar->gameObject().activeSelf());  // never the get-in button while driving
    EXPECT_EQ(gm->CurrentDummyCar.get(), other);

    auto* oldCar = gm->CurrentPlayer.get();
    // The swap moves and switches off these objects, so the values it should hand over are copied
    // first.
    Vec3 oldPos = oldCar->transform().position();
    eng::Quat oldRot = oldCar->transform().rotation();
    Vec3 touched = other->transform().position();
    gm->SwapButtonClick();
    auto* newCar = gm->PlayersCars[1].DrivableCar.get();
    EXPECT_EQ(gm->CurrentPlayer.get(), newCar);
    EXPECT_FALSE(oldCar->activeSelf());
    EXPECT_FALSE(other->activeSelf());
    auto* oldParked = gm->PlayersCars[0].DummyVehicle.get();
    EXPECT_TRUE(oldParked->activeSelf());
    EXPECT_NEAR(distance(oldParked->transform().position(), oldPos + Vec3{0, 0.15f, 0}), 0, 1e-3);
    // A swap hands the driven car's rotation to its parked twin, whereas GetOutOfCar leaves the
    // parked twin's rotation as it was.
    EXPECT_LT(eng::angleBetween(oldParked->transform().rotation(), oldRot), 0.01f);
    // From a touched car at {20, 0.6, 30} the new car starts at {19.5, 0.6, 29.9}.
    EXPECT_NEAR(distance(newCar->transform().position(), touched + Vec3{-0.5f, 0, -0.1f}), 0, 1e-3);
    // Car 1 is being driven now, so after a swap this number does not tell which car is in use.
    EXPECT_EQ(gm->CurrentPlayerCarNum, 0);  // unchanged by a swap
    EXPECT_FALSE(hud->swapbtn->activeSelf());
}

TEST_F(ControllerTest, LeavingAParkedCarWhileDrivingClearsTheSwap) {
    choose(ModeTypes::OpenWorld, 1, 0);
    buildScene();
    frame();
    gm->CurrentDummyCar = gm->PlayersCars[0].DummyVehicle;
    gm->GetInCar();
    passGate();
    auto* other = gm->PlayersCars[1].DummyVehicle.get();
    driveTo(other->transform().position() + Vec3{0, 0, -4.5f});
    // Stops the test here if the offer never appeared, since the checks below would then pass
    // without proving anything.
    ASSERT_TRUE(hud->swapbtn->activeSelf());
    driveTo({-50, 0.6f, -50});
    EXPECT_FALSE(hud->swapbtn->activeSelf());
    EXPECT_FALSE(gm->CurrentDummyCar);
}

TEST_F(ControllerTest, BrakeLightsTurnWhiteWithoutTheSelectedCarKeyAndDarkOnRelease) {
    choose(ModeTypes::OpenWorld, 1, 0);
    buildScene();
    auto* car = gm->PlayersCars[0].DrivableCar.get();
    eng::MeshRenderer* lights = nullptr;
    // A second build step fits the light parts to the finished car before the first frame. With
    // num at 1 the tail material in slot 1 is the one to change, not the body in slot 0.
    world->build([&] {
        auto* parts = car->addComponent<CarParts>();
        lights = world->createObject("TailLights", car)->addComponent<eng::MeshRenderer>();
        lights->sharedMaterials = {std::make_shared<eng::Material>("Body"),
                                   std::make_shared<eng::Material>("Tail")};
        parts->LightColor = lights;
        parts->num = 1;
    });
    frame();
    gm->CurrentDummyCar = gm->PlayersCars[0].DummyVehicle;
    gm->GetInCar();
    gm->brakedown();
    EXPECT_EQ(lights->material(1)->getColor("_EmissionColor"), eng::Color(1, 1, 1, 1));
    // The key is set between two presses with no reload, so brakedown has to read it anew on the
    // second press to turn red.
    world->prefs().setInt("SelectedCar", 1);
    gm->brakedown();
    EXPECT_EQ(lights->material(1)->getColor("_EmissionColor"), eng::Color(1, 0, 0, 1));
    gm->breakup();
    EXPECT_EQ(lights->material(1)->getColor("_EmissionColor"), eng::Color(0, 0, 0, 1));
}

TEST_F(ControllerTest, LowFuelOpensItsPanelWhichStaysUntilTheRefuel) {
    choose(ModeTypes::OpenWorld, 1, 0);
    buildScene();
    auto* car = gm->PlayersCars[0].DrivableCar.get();
    eng::VehicleController* vehicle = nullptr;
    world->build([&] { vehicle = eng::VehicleController::build(*car, eng::CarSpec{}); });
    frame();
    gm->CurrentDummyCar = gm->PlayersCars[0].DummyVehicle;
    gm->GetInCar();
    // Five percent of the tank should show as a fill of 0.05; the tolerance leaves room for fuel
    // used during the frame.
    vehicle->fuelTank = vehicle->fuelTankCapacity * 0.05f;
    frame();
    EXPECT_TRUE(vehicle->fuelConsumption);
    EXPECT_NEAR(hud->FuelFillImage->fillAmount, 0.05f, 0.01f);
    EXPECT_TRUE(hud->FUELPANEL->activeSelf());
    vehicle->fuelTank = vehicle->fuelTankCapacity;  // not through the refuel: the panel stays
    frame();
    EXPECT_TRUE(hud->FUELPANEL->activeSelf());
    // Empties the tank again, because the full tank set above would satisfy the refuel check by
    // itself.
    vehicle->fuelTank = 1;
    gm->fuelRefil();
    EXPECT_FLOAT_EQ(vehicle->fuelTank, vehicle->fuelTankCapacity);
    EXPECT_FALSE(hud->FUELPANEL->activeSelf());
    // No frame runs after fuelRefil, so the call itself must have updated the gauge.
    EXPECT_EQ(hud->FuelFillImage->fillAmount, 1);
}

}  // namespace
