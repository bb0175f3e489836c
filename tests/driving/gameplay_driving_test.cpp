// The driving pieces in the real gameplay scene: the keyboard is a source of the on-screen
// controls, not a second writer of the car's inputs, and one gear readout shows the car's gear.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/controls.h"
#include "engine/sdk/services.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/core/DataHolder.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/UIManager_Pro.h"
#include "game/vehicle/CarAttributes.h"
#include "game/vehicle/FuelFillWork.h"
#include "game/vehicle/TouchDriveButtons.h"
#include "scenes/scene_list.h"
#include "tests/support/fixture.h"

namespace {

// Each test calls drive() first. The three pointers below are null until then and point at objects
// the world owns.
class GameplayDrivingTest : public testing_support::WorldTest {
protected:
    // The open world with the player in the chosen car.
    void drive() {
        scenes::registerAll(*world);
        // The consent form and ads are switched off before the scene loads, so that no panel
        // covers the controls.
        sdk::Services::of(*world).settings().consentFormAvailable = false;
        sdk::Services::of(*world).settings().fillRate = 0;
        // DataSaver brings the DataHolder whose Instance the next lines write to, so it comes
        // first. Mode and tutorial flag are set before the load, for the scene to start with them.
        world->instantiate("DataSaver");
        DataHolder::Instance->GData.TutorialCompleted = true;  // a returning player: no first-visit tutorial
        DataHolder::Instance->CurrentModeType = ModeTypes::OpenWorld;
        eng::Input::ensure(*world).setScreenSize({1920, 1080});
        world->loadSceneNow(world->scenes().indexOf("GamePlay"));
        run(0.5f, 0.02f);
        gm = GameManager::Instance;
        // A fatal assertion leaves only drive(), not the test that called it. That is why callers
        // wrap the call in ASSERT_NO_FATAL_FAILURE, and why they can use the pointers unchecked
        // afterwards.
        ASSERT_TRUE(gm);
        gm->GetInCar();
        runGame(1.0f, 0.02f);  // and past the "Loading Ad..." overlay that holds the game
        ASSERT_FALSE(gm->onFoot());
        car = gm->CurrentPlayer->getComponent<eng::VehicleController>();
        buttons = world->findObjectOfType<TouchDriveButtons>(true);
        ASSERT_TRUE(car && buttons && buttons->gasButton);
    }
    GameManager* gm = nullptr;
    eng::VehicleController* car = nullptr;
    TouchDriveButtons* buttons = nullptr;
};

TEST_F(GameplayDrivingTest, KeysReachTheCarOnlyThroughTheDrivingControls) {
    ASSERT_NO_FATAL_FAILURE(drive());
    auto& in = eng::Input::ensure(*world);
    // The key stays down until it is reported up, so one call holds the throttle through all the
    // frames of the run.
    in.key("w", true);
    run(1.0f, 0.02f);
    EXPECT_TRUE(buttons->gasButton->pressing) << "the key holds the on-screen throttle";
    EXPECT_GT(car->input.throttle, 0.5f);
    in.key("w", false);
    run(1.0f, 0.02f);
    EXPECT_FLOAT_EQ(car->input.throttle, 0.0f);

    // Without the driving controls nothing else writes the car's input.
    buttons->setEnabled(false);
    // The throttle has just been checked at zero, so a reading above it could come only from
    // another writer. W covers the throttle and D the steering.
    in.key("w", true);
    in.key("d", true);
    run(1.0f, 0.02f);
    EXPECT_FLOAT_EQ(car->input.throttle, 0.0f);
    EXPECT_FLOAT_EQ(car->input.steering, 0.0f);
}

TEST_F(GameplayDrivingTest, OneGearReadoutShowsTheDrivenCarsGear) {
    ASSERT_NO_FATAL_FAILURE(drive());
    // Every gear number on screen: a shown text inside an object named "Gear" (not a caption).
    auto readouts = [&] {
        std::vector<eng::Text*> out;
        for (auto* t : world->findObjectsOfType<eng::Text>()) {
            // Visibility is taken from the whole hierarchy, so a text under a hidden parent is not
            // counted.
            if (!t->gameObject().activeInHierarchy() || t->text == "GEAR") continue;
            // The walk begins at the text's own object and goes up, so the text may itself be
            // named "Gear" or sit at any depth below such an object.
            for (auto* o = &t->gameObject(); o; o = o->parent())
                if (o->name == "Gear") {
                    out.push_back(t);
                    // Stopping at the nearest match keeps a text under two nested "Gear" objects
                    // from being listed twice.
                    break;
                }
        }
        return out;
    };
    auto& in = eng::Input::ensure(*world);
    in.key("w", true);
    run(3.0f, 0.02f);
    ASSERT_GE(car->currentGear(), 1);
    auto shown = readouts();
    // Two readouts would fail here even if both showed the right number. It is fatal because the
    // next line indexes the list.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->text, std::to_string(car->currentGear()));
    in.key("w", false);
    run(0.5f, 0.02f);
    gm->GetOutOfCar();
    run(0.5f, 0.02f);
    EXPECT_TRUE(readouts().empty()) << "no gear on foot";
}

// Looks at direct children only and returns the first match, or nullptr when there is none. Panels
// have buttons with plain names such as "Repair", so the search stays inside one panel.
eng::GameObject* childNamed(eng::GameObject* o, const std::string& name) {
    for (auto* c : o->children())
        if (c->name == name) return c;
    return nullptr;
}

TEST_F(GameplayDrivingTest, CarsCarryTheirDataBrakeLightsAndWreckedBodies) {
    ASSERT_NO_FATAL_FAILURE(drive());
    // Fatal, because the second car is read by index next.
    ASSERT_GE(gm->PlayersCars.size(), 2u);
    auto* second = gm->PlayersCars[1].DrivableCar->getComponent<CarAttributes>();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->CoinsPrice, 1500) << "from menu/cars.json";
    EXPECT_FALSE(second->UnlockedByDefault);
    EXPECT_EQ(second->HealthPoints, 100);

    auto* attributes = car->gameObject().getComponent<CarAttributes>();
    auto* bodies = car->gameObject().getComponent<CarBodiesHolder>();
    // The && chain checks each pointer before reading through it, and the lines below rely on all
    // of them.
    ASSERT_TRUE(attributes && attributes->BrakeFlare && bodies && bodies->NormalBody && bodies->DamagedBody);
    EXPECT_EQ(bodies->Wheels.size(), 4u);
    // Dark before the key goes down, so the light seen afterwards is the key's doing.
    EXPECT_FALSE(attributes->BrakeFlare->activeSelf());
    auto& in = eng::Input::ensure(*world);
    in.key("s", true);
    run(0.2f, 0.02f);
    EXPECT_TRUE(attributes->BrakeFlare->activeSelf()) << "the brake key lights the driven car";
    in.key("s", false);
    run(0.2f, 0.02f);
    EXPECT_FALSE(attributes->BrakeFlare->activeSelf());

    auto* hud = UIManager_Pro::Instance;
    EXPECT_TRUE(bodies->NormalBody->activeSelf());
    EXPECT_FALSE(bodies->DamagedBody->activeSelf());
    // Opening the panel is enough to swap the bodies; the car takes no damage here.
    hud->CarRepairPanel->setActive(true);  // as a wreck by the hurdles shows it
    run(0.1f, 0.02f);
    EXPECT_FALSE(bodies->NormalBody->activeSelf());
    EXPECT_TRUE(bodies->DamagedBody->activeSelf());
    // Invokes the click handler directly, without a touch, so the panel's position on screen does
    // not matter.
    childNamed(hud->CarRepairPanel.get(), "Repair")->getComponent<eng::Button>()->onClick.invoke();
    run(0.1f, 0.02f);
    EXPECT_TRUE(bodies->NormalBody->activeSelf());
    EXPECT_FALSE(bodies->DamagedBody->activeSelf());
}

TEST_F(GameplayDrivingTest, RefuelShowsTheBarWhichFillsInFiveSecondsAndCloses) {
    ASSERT_NO_FATAL_FAILURE(drive());
    auto* hud = UIManager_Pro::Instance;
    auto* bar = world->find("RefuelBar");
    EXPECT_EQ(bar, nullptr) << "hidden until a refuel";
    hud->FUELPANEL->setActive(true);
    world->time().setTimeScale(0);  // the low-fuel panel over a paused game
    childNamed(hud->FUELPANEL.get(), "Refuel")->getComponent<eng::Button>()->onClick.invoke();
    // Looked up again because the first search returned null while the bar was hidden.
    bar = world->find("RefuelBar");
    ASSERT_TRUE(bar);
    // No frame runs between the click and this check, so the click itself must set the stopped
    // clock going again.
    EXPECT_FLOAT_EQ(world->time().gameTimeScale(), 1.0f);
    auto* work = bar->getComponent<FuelFillWork>();
    ASSERT_TRUE(work && work->Filler);
    runGame(2.5f, 0.02f);  // the refuel's interstitial overlay holds the clock meanwhile
    // 2.5 s of a 5 s fill is 0.5. The tolerance of 0.02 is 0.1 s of filling, or five frames.
    EXPECT_NEAR(work->Filler->fillAmount, 0.5f, 0.02f);
    EXPECT_TRUE(bar->activeSelf());
    // 2.5 + 2.7 = 5.2 s, just past the end of the fill.
    runGame(2.7f, 0.02f);
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_FLOAT_EQ(car->fuelTank, car->fuelTankCapacity);
}

}  // namespace
