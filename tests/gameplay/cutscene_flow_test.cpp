// The level cutscenes of the real gameplay scene as a player meets them: the glance at the
// pick-up, the glance at the drop-off once the passenger sits in, the orbit at the finish and
// the shot after the time runs out. Each plays in the level's order with the HUD hidden, the
// cutscene music on and the clock standing still, and the result panel only follows it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/audio/SoundManager.h"
#include "game/gameplay/CutsceneDirector.h"
#include "game/gameplay/MissionManager.h"
#include "game/gameplay/RouteAutopilot.h"
#include "game/services/AdHandler.h"
#include "tests/openworld/open_world_fixture.h"

using eng::Vec3;

namespace {

class CutsceneFlowTest : public openworld_test::OpenWorldTest {
  protected:
    MissionManager* mission() { return MissionManager::Instance; }
    eng::GameObject* car() { return gm->CurrentPlayer.get(); }
    // The level cutscene on the screen now, or null.
    CutsceneDirector* playing() {
        for (auto* d : world->findObjectsOfType<CutsceneDirector>())
            if (d->gameObject().activeInHierarchy()) return d;
        return nullptr;
    }
    RouteAutopilot routeOf(const char* list, int n) {
        auto data = eng::assets::loadJson(*world, "gameplay/levels.json");
        RouteAutopilot driver;
        for (auto& p : (*data)[list][n]["route"])
            driver.route.push_back({p[0].get<float>(), 0, p[1].get<float>()});
        return driver;
    }
    // One frame with the bot at the wheel while the player drives.
    void drive(RouteAutopilot& driver) {
        if (!gm->onFoot() && car()->activeInHierarchy())
            if (auto* c = car()->getComponent<eng::VehicleController>()) driver.drive(*c);
        frame(0.02f);
    }
    bool result() { return hud->CompletePanel->activeSelf() || hud->FailPanel->activeSelf(); }
};

// What a cutscene looked like from its first frame to its last.
struct Seen {
    std::string name;
    float clockAtStart = 0, clockAtEnd = 0;
    bool hudHidden = true, carHidden = true, music = true, resultShown = false;
    Vec3 carBefore, carAfter;
};

// Pick-up-and-drop level 5 has all three: where the passenger waits before the drive, where they
// go once they sit in, and the orbit at the drop-off; the bot drives the level through them.
TEST_F(CutsceneFlowTest, APickUpLevelPlaysItsCutscenesInOrderWithTheClockStillAndThenTheResult) {
    startLevel(ModeTypes::PickDrop, 5);
    RouteAutopilot driver = routeOf("pickDropLevels", 5);
    auto* sound = SoundManager::Instance;
    std::vector<Seen> seen;
    CutsceneDirector* current = nullptr;
    for (int i = 0; i < 50 * 120 && !result(); ++i) {
        Vec3 carNow = car() ? car()->transform().position() : Vec3{};
        drive(driver);
        CutsceneDirector* now = playing();
        if (now && now != current) {
            seen.push_back({now->gameObject().name, hud->TotalTime, 0, true, true, true, false, carNow, {}});
            // held throttle and a pressed brake under the cutscene drive nothing
            if (!gm->onFoot()) car()->getComponent<eng::VehicleController>()->input.throttle = 1;
        }
        if (now) {
            Seen& s = seen.back();
            s.clockAtEnd = hud->TotalTime;
            s.hudHidden = s.hudHidden && !hud->UI_Main_Obj->activeSelf();
            s.carHidden = s.carHidden && !car()->activeSelf();
            s.music = s.music && sound->MusicSource->clip == sound->CutSceneAudioClip;
            s.resultShown = s.resultShown || result();
        } else if (current) {
            seen.back().carAfter = car()->transform().position();
            EXPECT_TRUE(hud->UI_Main_Obj->activeSelf()) << "the HUD is back after " << seen.back().name;
            EXPECT_EQ(sound->MusicSource->clip, sound->GamePlayClip);
        }
        current = now;
    }
    ASSERT_TRUE(hud->CompletePanel->activeSelf()) << "level 5 not completed, time left " << hud->TotalTime;
    ASSERT_EQ(seen.size(), 3u);
    const char* order[] = {"PickUpCutscene5", "DropCutscene5", "DropOffCutscene5"};
    for (size_t k = 0; k < seen.size(); ++k) {
        SCOPED_TRACE(seen[k].name);
        EXPECT_EQ(seen[k].name, order[k]);
        EXPECT_EQ(seen[k].clockAtEnd, seen[k].clockAtStart) << "the clock ran under the cutscene";
        EXPECT_TRUE(seen[k].hudHidden);
        EXPECT_TRUE(seen[k].carHidden);
        EXPECT_TRUE(seen[k].music);
        EXPECT_FALSE(seen[k].resultShown) << "the result panel came over the cutscene";
    }
    // The glance at the drop-off leaves the car where the passenger got in, not at the start.
    EXPECT_LT(distance(seen[1].carAfter, seen[1].carBefore), 0.5f);
    Vec3 start = mission()->currentLevelClass->PlayerPos->transform().position();
    EXPECT_GT(distance(seen[1].carAfter, start), 20);
    // The whole clock went to the drive: the level's time minus what the clock shows now.
    EXPECT_GT(hud->TotalTime, 0);
}

// When the time runs out on a level with a failure shot, the failure is decided at once: the
// car takes no input, a finish in the next seconds does not count, and after 3 s the shot plays
// before LEVEL FAILED. A level without one fails at once.
TEST_F(CutsceneFlowTest, TimeUpShowsTheFailureShotAfterThreeSecondsAndAFinishNoLongerCounts) {
    struct Case {
        int level;
        bool shot;
    };
    for (Case c : {Case{3, true}, Case{2, false}}) {
        SCOPED_TRACE("checkpoint level " + std::to_string(c.level));
        makeWorld();
        startLevel(ModeTypes::CheckPoint, c.level);
        for (int i = 0; i < 600 && !hud->CountdownRunning(); ++i) frame(0.02f);
        ASSERT_TRUE(hud->CountdownRunning());
        const int coins = DataHolder::Instance->GData.Currency;
        hud->TotalTime = 0.1f;
        seconds(0.2);
        if (!c.shot) {
            EXPECT_TRUE(hud->FailPanel->activeSelf());
            continue;
        }
        EXPECT_FALSE(hud->FailPanel->activeSelf());
        EXPECT_EQ(hud->timerText->text, "00:00");
        EXPECT_FALSE(car()->getComponent<eng::VehicleController>()->canControl);
        EXPECT_FALSE(hud->CarControlsPanel->activeSelf()) << "pedals that would do nothing";
        EXPECT_FALSE(hud->GetOutOfCar->gameObject().activeInHierarchy());
        // the finish reached under the delay: too late
        LevelClass* l = mission()->currentLevelClass;
        eng::GameObject* finish = l->CheckpointArray.back().get();
        finish->setActive(true);
        car()->transform().setPosition(finish->transform().position());
        seconds(2.6);
        EXPECT_FALSE(hud->CompletePanel->activeSelf());
        EXPECT_EQ(playing(), nullptr);
        seconds(0.3);
        ASSERT_NE(playing(), nullptr);
        EXPECT_EQ(playing(), mission()->FailCutScene.get());
        EXPECT_FALSE(hud->UI_Main_Obj->activeSelf());
        EXPECT_FALSE(hud->FailPanel->activeSelf());
        seconds(2.6);
        EXPECT_EQ(playing(), nullptr);
        EXPECT_TRUE(hud->FailPanel->activeSelf());
        EXPECT_FALSE(hud->CompletePanel->activeSelf());
        EXPECT_EQ(DataHolder::Instance->GData.Currency, coins);
        EXPECT_TRUE(car()->activeSelf()) << "the car stands under the failure panel";
    }
}

// A tap on SKIP ends a cutscene at once, as it ends the fly-over; an interstitial asked for under
// a cutscene (a resume from the pause menu asks for one) does not come over it.
TEST_F(CutsceneFlowTest, ACutsceneIsSkippedByATapAndNoAdComesOverIt) {
    startLevel(ModeTypes::CheckPoint, 4);  // opens with a glance at the first gate
    sdk::Services::of(*world).settings().fillRate = 1;
    seconds(1.5);  // the ads have loaded
    ASSERT_NE(playing(), nullptr);
    EXPECT_EQ(playing()->gameObject().name, "FirstGateCutscene4");
    eng::LogCapture log;
    hud->Pause();
    hud->Resume();
    seconds(0.5);
    EXPECT_EQ(sdk::Services::of(*world).currentAd(), nullptr);
    EXPECT_TRUE(log.contains("Ad pacing: interstitial skipped"));
    ASSERT_NE(playing(), nullptr) << "the cutscene ended by itself before the tap";
    tap("SkipCutSceneButton");
    EXPECT_EQ(playing(), nullptr);
    EXPECT_FALSE(gm->onFoot()) << "the drive starts";
    EXPECT_TRUE(hud->UI_Main_Obj->activeSelf());
    EXPECT_FALSE(mission()->SkipCutSceneButton->activeSelf());
}

}  // namespace
