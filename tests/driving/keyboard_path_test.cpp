// The keyboard in the real gameplay scene is a source of the on-screen controls, not a second
// writer of the car's inputs: keys press the pedals, and without the driving controls they do
// not reach the car at all.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/sdk/services.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/core/DataHolder.h"
#include "game/gameplay/GameManager.h"
#include "game/vehicle/TouchDriveButtons.h"
#include "scenes/scene_list.h"
#include "tests/support/fixture.h"

namespace {

class KeyboardPathTest : public testing_support::WorldTest {};

TEST_F(KeyboardPathTest, KeysReachTheCarOnlyThroughTheDrivingControls) {
    scenes::registerAll(*world);
    sdk::Services::of(*world).settings().consentFormAvailable = false;
    sdk::Services::of(*world).settings().fillRate = 0;
    world->instantiate("DataSaver");
    DataHolder::Instance->CurrentModeType = ModeTypes::OpenWorld;
    auto& in = eng::Input::ensure(*world);
    in.setScreenSize({1920, 1080});
    world->loadSceneNow(world->scenes().indexOf("GamePlay"));
    run(0.5f, 0.02f);
    auto* gm = GameManager::Instance;
    ASSERT_TRUE(gm);
    gm->GetInCar();
    run(1.0f, 0.02f);
    ASSERT_FALSE(gm->onFoot());
    auto* car = gm->CurrentPlayer->getComponent<eng::VehicleController>();
    auto* buttons = world->findObjectOfType<TouchDriveButtons>(true);
    ASSERT_TRUE(car && buttons && buttons->gasButton);

    in.key("w", true);
    run(1.0f, 0.02f);
    EXPECT_TRUE(buttons->gasButton->pressing) << "the key holds the on-screen throttle";
    EXPECT_GT(car->input.throttle, 0.5f);
    in.key("w", false);
    run(1.0f, 0.02f);
    EXPECT_FLOAT_EQ(car->input.throttle, 0.0f);

    // Without the driving controls nothing else writes the car's input.
    buttons->setEnabled(false);
    in.key("w", true);
    in.key("d", true);
    run(1.0f, 0.02f);
    EXPECT_FLOAT_EQ(car->input.throttle, 0.0f);
    EXPECT_FLOAT_EQ(car->input.steering, 0.0f);
}

}  // namespace
