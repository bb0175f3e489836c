// A drift in the gameplay scene through the on-screen controls only: the bot picks the Drift
// preset in the driving settings, runs up in the drift arena, flicks the handbrake and holds
// the slide with the wheel and the gas pedal; the counter scores it and banks it with a pulse.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/input/input.h"
#include "engine/sdk/services.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/core/DataHolder.h"
#include "game/drift/ScoreManager.h"
#include "game/drift/TextPulse.h"
#include "game/gameplay/GameManager.h"
#include "game/vehicle/TouchDriveButtons.h"
#include "scenes/driving/OnScreenDriver.h"
#include "scenes/scene_list.h"
#include "tests/support/fixture.h"
#include "tests/vehicle/drift_control.h"

using eng::Vec2;

namespace {

constexpr Vec2 kScreen{1920, 1080};

class DriftBotTest : public testing_support::WorldTest {
  protected:
    void tapNamed(const char* name) {
        eng::GameObject* o = world->find(name);
        ASSERT_NE(o, nullptr) << name;
        Vec2 p = scenes::driving::screenPointOf(*o, kScreen);
        auto& in = eng::Input::ensure(*world);
        in.touchDown(9, p);
        frame(0.02f);
        in.touchUp(9, p);
        frame(0.02f);
    }
};

TEST_F(DriftBotTest, AHeldSlideInTheDriftPresetScoresAndBanks) {
    scenes::registerAll(*world);
    world->prefs().setInt("cnt", 0);  // the steering wheel
    auto& ads = sdk::Services::of(*world).settings();
    ads.consentFormAvailable = false;
    ads.fillRate = 0;  // no full-screen ad over the controls
    world->instantiate("DataSaver");
    DataHolder::Instance->GData.TutorialCompleted = true;  // a returning player: no first-visit tutorial
    DataHolder::Instance->CurrentModeType = ModeTypes::OpenWorld;
    eng::Input::ensure(*world).setScreenSize(kScreen);
    world->loadSceneNow(world->scenes().indexOf("GamePlay"));
    run(0.3, 0.02f);
    auto* gm = GameManager::Instance;
    gm->GetInCar();
    auto* car = gm->CurrentPlayer->getComponent<eng::VehicleController>();
    car->transform().setPositionAndRotation({420, 0.6f, -262}, eng::Quat::identity());  // the arena's corner
    run(3, 0.02f);  // past the loading overlay of getting in
    tapNamed("DriveSettingsButton");
    tapNamed("ControlTab");
    tapNamed("DriftPreset");
    tapNamed("CloseDriveSettings");
    ASSERT_EQ(eng::VehicleSystem::of(*world).settings.behaviorType, eng::BehaviorType::Drift);

    scenes::driving::OnScreenDriver* bot = nullptr;
    world->build(
        [&] { bot = world->createObject("DriftBot")->addComponent<scenes::driving::OnScreenDriver>(); });
    bot->controls = scenes::driving::controlsOf(*world->findObjectOfType<TouchDriveButtons>());
    auto* score = ScoreManager::instance;
    ASSERT_NE(score, nullptr);
    auto* pulse = score->TotalScoreText->getComponent<TextPulse>();
    ASSERT_NE(pulse, nullptr);

    DriftControl drift;
    drift.entrySpeed = 78;
    drift.flickSeconds = 0.12f;  // the on-screen handbrake takes a moment to rise and fall
    drift.targetSlip = 52;
    drift.gain = 0.5f;
    drift.damping = 0.35f;
    drift.turnIn = 0.7f;
    drift.catchAt = 6;
    float held = 0, longest = 0, biggestPulse = 0;
    int pointsBeforeBank = 0;
    for (int i = 0; i < 900; ++i) {
        if (!drift.drifting() || longest < 3.5f) {
            eng::VehicleInput in = drift.update(*car, 0.02f);
            bot->hold(in.steering, in.throttle > 0.5f, false, in.handbrake > 0.5f);
        } else {
            bot->hold(0, false, true, false);  // slide over: straighten up and stop
        }
        frame(0.02f);
        held = score->isDrifting ? held + 0.02f : 0;
        longest = std::max(longest, held);
        pointsBeforeBank = std::max(pointsBeforeBank, score->ScoreCounter);
        biggestPulse = std::max(biggestPulse, pulse->size());
        if (score->TotalScoreCounter > 0 && biggestPulse > 1.3f) break;
    }
    std::printf("drift: scored %.1f s without a break, %d points, banked %d\n", longest, pointsBeforeBank,
                score->TotalScoreCounter);
    EXPECT_GE(longest, 3.0f);
    EXPECT_GT(score->TotalScoreCounter, 100);
    EXPECT_EQ(score->TotalScoreText->text, std::to_string(score->TotalScoreCounter));
    EXPECT_GT(biggestPulse, 1.3f) << "the banked total pulses";
}

}  // namespace
