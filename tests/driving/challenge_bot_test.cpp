// Every Parking and Drift level of the gameplay scene played through the on-screen controls:
// fingers on the pedals, the wheel and the handbrake, never the car's inputs. A parking bot
// drives down the street into the bay and stops; a drift bot slides in the arena until the
// score banks. Completing pays, and a drift level opens the next one in the picker's keys.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "engine/core/assets.h"
#include "engine/input/input.h"
#include "engine/sdk/services.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/core/DataHolder.h"
#include "game/drift/ScoreManager.h"
#include "game/gameplay/ChallengeLevel.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/UIManager_Pro.h"
#include "game/vehicle/TouchDriveButtons.h"
#include "scenes/driving/OnScreenDriver.h"
#include "scenes/scene_list.h"
#include "tests/support/fixture.h"
#include "tests/vehicle/drift_control.h"

using eng::Vec3;

namespace {

class ChallengeBotTest : public testing_support::WorldTest {
  protected:
    // Opens the gameplay scene in a mode and level as the menu does; returns the HUD.
    UIManager_Pro* start(ModeTypes mode, int level) {
        makeWorld(true);
        scenes::registerAll(*world);
        world->prefs().setInt("cnt", 0);  // the steering wheel
        auto& ads = sdk::Services::of(*world).settings();
        ads.consentFormAvailable = false;
        ads.fillRate = 0;  // no full-screen ad over the controls
        world->instantiate("DataSaver");
        DataHolder::Instance->GData.TutorialCompleted = true;
        DataHolder::Instance->CurrentModeType = mode;
        DataHolder::Instance->CurrentLevel = level;
        eng::Input::ensure(*world).setScreenSize({1920, 1080});
        world->loadSceneNow(world->scenes().indexOf("GamePlay"));
        frame(0.02f);
        world->build(
            [&] { bot = world->createObject("Bot")->addComponent<scenes::driving::OnScreenDriver>(); });
        bot->controls = scenes::driving::controlsOf(*world->findObjectOfType<TouchDriveButtons>(true));
        return UIManager_Pro::Instance;
    }
    ChallengeLevel* level() {
        for (auto* c : world->findObjectsOfType<ChallengeLevel>())
            if (c->started()) return c;
        return nullptr;
    }
    eng::VehicleController* car() {
        auto* gm = GameManager::Instance;
        return gm && !gm->onFoot() ? gm->CurrentPlayer->getComponent<eng::VehicleController>() : nullptr;
    }
    // Plays until a result: seconds used, or -1 on failure or timeout.
    float play(UIManager_Pro* hud, const std::function<void()>& drive) {
        float limit = hud->TotalTime;
        double started = world->time().time();
        while (world->time().time() - started < limit + 5) {
            if (car()) drive();
            frame(0.02f);
            if (hud->CompletePanel->activeSelf()) return static_cast<float>(world->time().time() - started);
            if (hud->FailPanel->activeSelf()) return -1;
        }
        return -1;
    }
    scenes::driving::OnScreenDriver* bot = nullptr;
};

TEST_F(ChallengeBotTest, EveryParkingLevelIsParkedThroughTheScreen) {
    auto data = eng::assets::loadJson(*world, "gameplay/levels.json");
    ASSERT_TRUE(data);
    const auto& list = (*data)["parkingLevels"];
    ASSERT_GE(list.size(), 6u);
    for (int n = 1; n < static_cast<int>(list.size()); ++n) {
        SCOPED_TRACE("parking level " + std::to_string(n));
        UIManager_Pro* hud = start(ModeTypes::Parking, n);
        ChallengeLevel* l = level();
        ASSERT_NE(l, nullptr);
        EXPECT_TRUE(hud->timerText->gameObject().activeInHierarchy());
        float limit = hud->TotalTime;
        int coins = DataHolder::Instance->GData.Currency;
        const eng::Transform& bay = l->Bay->transform();
        float used = play(hud, [&] {
            const eng::Transform& t = car()->transform();
            Vec3 along = bay.forward();
            float left = dot(bay.position() - t.position(), along);  // metres to the bay's centre
            if (left < 0.8f) {
                // in the bay: brake to a stop, then let go (a brake held at rest reverses)
                bot->hold(0, false, car()->speed() > 1.5f, false);
                return;
            }
            bot->cruiseSpeed = std::clamp(left * 1.4f, 7.0f, 40.0f);
            bot->brakeOverCruise = 3;
            bot->driveTo(bay.position() + along * 3.0f);
        });
        ASSERT_GT(used, 0) << "not parked; in bay " << l->carInBay() << ", time left " << hud->TotalTime;
        EXPECT_EQ(DataHolder::Instance->GData.Currency, coins + 100 * n);
        std::printf("parking level %d: %.1f s of %.0f s (%.0f %%)\n", n, used, limit, 100 * used / limit);
        makeWorld();
    }
}

TEST_F(ChallengeBotTest, EveryDriftLevelReachesItsScoreAndOpensTheNext) {
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE("drift level " + std::to_string(i + 1));
        UIManager_Pro* hud = start(ModeTypes::Drift, i + 1);
        ChallengeLevel* l = level();
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(world->prefs().getInt("levelNo", -1), i);
        EXPECT_EQ(world->findObjectsOfType<ChallengeLevel>(true).size(), 1u)
            << "only the chosen level is kept";
        float limit = hud->TotalTime;
        EXPECT_EQ(eng::VehicleSystem::of(*world).settings.behaviorType, eng::BehaviorType::Drift)
            << "the arena drives on the drift behaviour";
        DriftControl drift;
        drift.entrySpeed = 78;
        drift.flickSeconds = 0.12f;
        drift.targetSlip = 52;
        drift.gain = 0.5f;
        drift.damping = 0.35f;
        drift.turnIn = 0.7f;
        drift.catchAt = 6;
        float slid = 0;
        float used = play(hud, [&] {
            if (!drift.drifting() || slid < 3.5f) {
                eng::VehicleInput in = drift.update(*car(), 0.02f);
                if (drift.drifting()) slid += 0.02f;
                bot->hold(in.steering, in.throttle > 0.5f, false, in.handbrake > 0.5f);
            } else {
                bot->hold(0, false, true, false);  // let the score bank
            }
        });
        ASSERT_GT(used, 0) << "banked " << ScoreManager::instance->TotalScoreCounter << " of "
                           << l->targetScore;
        EXPECT_EQ(world->prefs().getInt("unlockedlevel", -1), std::min(9, i + 1));
        EXPECT_EQ(world->prefs().getInt("LevelBought", 0), 10);
        std::printf("drift level %d: %d points in %.1f s of %.0f s (%.0f %%)\n", i + 1,
                    ScoreManager::instance->TotalScoreCounter, used, limit, 100 * used / limit);
    }
}

}  // namespace
