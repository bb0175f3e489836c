// The HUD's countdown, results, rewards, pause, settings and exits from a level.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/gameplay/gameplay_fixture.h"

using namespace gameplay_test;

namespace {

// Calls the HUD directly and reads back its panels, texts, clock and timed exits, together with
// the balance and unlocks they change. startLevel() stores the menu's choice and the unlock count,
// builds the scene and steps one frame, so a test starts with its level picked and one frame gone
// from the clock. Delays are tested by stopping just short of them and then just past them.
// Balance, unlocks, level and mode are read through DataHolder::Instance at the moment of use,
// because a test may replace the world under it.
class HudTest : public GameplayTest {
  protected:
    // A running checkpoint level `n` with the given time on the clock.
    void startLevel(int n, int unlocked, float time = 60) {
        choose(ModeTypes::CheckPoint, n);
        DataHolder::Instance->GData.UnlockedLevels = unlocked;
        buildScene([&] {
            // The level number is used as the index, so eleven slots give levels 1 to 10 and slot
            // 0 stays blank.
            mission->CheckPointLevels.resize(11);
            for (int i = 1; i <= 10; ++i) mission->CheckPointLevels[i] = checkpointLevel(2, time);
            hud->GameGoing = true;
        });
        frame();
    }
    int balance() const { return DataHolder::Instance->GData.Currency; }
};

TEST_F(HudTest, CountdownShowsMinutesAndSeconds) {
    struct Case {
        float t;
        const char* text;
    } cases[] = {{180, "03:00"}, {65.5f, "01:05"}, {59.99f, "00:59"}, {0.4f, "00:00"}, {600, "10:00"}};
    // Fractions of a second are cut off, not rounded: 59.99 gives "00:59" and 0.4 gives "00:00"
    // although time is left.
    for (auto& c : cases) EXPECT_EQ(UIManager_Pro::formatTime(c.t), c.text) << c.t;
}

TEST_F(HudTest, TheLevelsTimeRunsDownAndRunningOutFailsTheLevel) {
    startLevel(2, 2, 3);
    // The single frame inside startLevel() has already taken 0.01 s from the three seconds.
    EXPECT_EQ(hud->TotalTime, 3 - 0.01f);
    // 2.99 - 1.5 leaves about 1.49 s, shown as "00:01"; the further 1.6 s below carries the clock
    // past zero.
    runGame(1.5);
    EXPECT_EQ(hud->timerText->text, "00:01");
    int before = balance();
    runGame(1.6);
    EXPECT_FALSE(hud->GameGoing);
    EXPECT_TRUE(hud->FailPanel->activeSelf());
    EXPECT_FALSE(hud->CompletePanel->activeSelf());
    EXPECT_EQ(hud->TotalFailReward->text, std::to_string(before));
    EXPECT_EQ(balance(), before);  // a failure pays nothing
    EXPECT_EQ(DataHolder::Instance->GData.UnlockedLevels, 2);
}

TEST_F(HudTest, RewardsAndUnlocksFollowTheLevelNumber) {
    struct Case {
        // Pay is 100 times the level number. The unlock count becomes level + 1 but stops at 10
        // and does not fall: level 2 with 5 unlocked stays at 5, while level 10 with 3 unlocked
        // jumps to 10.
        int level, unlocked, pay, unlockedAfter;
    } cases[] = {{4, 4, 400, 5}, {10, 10, 1000, 10}, {2, 5, 200, 5}, {10, 3, 1000, 10}};
    for (auto& c : cases) {
        SetUp();  // a fresh world and save folder per case
        startLevel(c.level, c.unlocked);
        // Read after startLevel(), because SetUp() has just replaced the save this balance belongs
        // to.
        int before = balance();
        hud->CompleteCall();
        EXPECT_EQ(balance(), before + c.pay) << c.level;
        EXPECT_EQ(hud->LevelCompleteReward->text, std::to_string(c.pay));
        EXPECT_EQ(hud->TotalCompleteReward->text, std::to_string(before + c.pay));
        EXPECT_EQ(DataHolder::Instance->GData.UnlockedLevels, c.unlockedAfter) << c.level;
        EXPECT_TRUE(hud->CompletePanel->activeSelf());
        // the reward and the unlock are on disk at once
        makeWorld(true);
        // The new world needs its templates before "DataSaver" can be instantiated by name. The
        // checks below then read what was loaded from the kept save, so the HUD checks had to come
        // before the world was replaced.
        scenes::registerTemplates(*world);
        world->instantiate("DataSaver");
        EXPECT_EQ(DataHolder::Instance->GData.Currency, before + c.pay);
        EXPECT_EQ(DataHolder::Instance->GData.UnlockedLevels, c.unlockedAfter);
    }
}

TEST_F(HudTest, TheFirstResultWinsAndALaterCountdownEndChangesNothing) {
    startLevel(3, 3, 2);
    hud->CompleteCall();
    int after = balance();
    hud->CompleteCall();
    hud->FailCall();
    // Three seconds outlast the level's two-second clock, so a countdown still running after the
    // result would reach zero here and show the fail panel.
    run(3);
    EXPECT_EQ(balance(), after);
    EXPECT_FALSE(hud->FailPanel->activeSelf());
    // One step up from 3, although CompleteCall() ran twice.
    EXPECT_EQ(DataHolder::Instance->GData.UnlockedLevels, 4);
}

TEST_F(HudTest, DoubleRewardPaysOnceMoreAndHidesItsButton) {
    startLevel(4, 4);
    hud->CompleteCall();
    int after = balance();
    hud->DoubleReward();
    EXPECT_EQ(balance(), after + 400);
    // The label shows the sum of both payments, 400 + 400, while the balance grows by just the
    // second 400.
    EXPECT_EQ(hud->LevelCompleteReward->text, "800");
    EXPECT_FALSE(hud->DoubleRewardBtn->gameObject().activeSelf());
}

TEST_F(HudTest, PauseFreezesTheCountdownAndResumeRunsItAgain) {
    startLevel(1, 1, 30);
    run(2);  // past the interstitial gate of getting in
    hud->Pause();
    EXPECT_EQ(world->time().timeScale(), 0);
    EXPECT_TRUE(hud->PausePanel->activeSelf());
    EXPECT_FALSE(hud->CurrentControlsPanel->activeSelf());
    // Compared exactly after five more seconds of frames: at time scale 0 not even one frame's
    // step may come off the clock.
    float frozen = hud->TotalTime;
    run(5);
    EXPECT_EQ(hud->TotalTime, frozen);
    int gates = gate->opened;
    hud->Resume();
    EXPECT_TRUE(hud->GameGoing);
    EXPECT_TRUE(hud->CurrentControlsPanel->activeSelf());
    EXPECT_EQ(gate->opened, gates + 1);
    runGame(1);
    // The tolerance of 0.02 leaves room for a frame or two at the edges of the resumed second.
    EXPECT_NEAR(hud->TotalTime, frozen - 1, 0.02);
}

TEST_F(HudTest, ResumingInTheOpenWorldStartsNoHiddenCountdown) {
    choose(ModeTypes::OpenWorld, 1);
    buildScene();
    frame();
    EXPECT_FALSE(hud->timerText->gameObject().activeSelf());
    EXPECT_FALSE(hud->GameGoing);
    // With one second planted on the hidden clock, the 1.2 s run below would end in the fail panel
    // if Resume() had switched the countdown on.
    hud->TotalTime = 1;
    hud->Pause();
    hud->Resume();
    EXPECT_FALSE(hud->GameGoing);
    run(1.2);
    EXPECT_FALSE(hud->FailPanel->activeSelf());
}

TEST_F(HudTest, LevelsAboveNineHaveNoNextOrSkipButton) {
    startLevel(10, 10);
    EXPECT_FALSE(hud->NextButton->gameObject().activeSelf());
    EXPECT_FALSE(hud->SkipLevelBtn->gameObject().activeSelf());
}

TEST_F(HudTest, ExitsReloadAfterTheirDelaysInTheModeTheLevelWasPlayed) {
    int reloads = 0;
    std::string loaded;
    world->scenes().add("garage-hub", [](eng::World&) {});
    int index = world->scenes().add("GamePlay", [](eng::World&) {});
    world->onSceneLoaded([&](const std::string& name, int) {
        ++reloads;
        loaded = name;
    });
    world->loadSceneNow(index);
    // The callback is already registered when GamePlay is loaded by hand, so that load is taken
    // out of the count.
    reloads = 0;
    startLevel(3, 3);
    hud->CompleteCall();
    hud->NextLevel();
    EXPECT_EQ(DataHolder::Instance->CurrentLevel, 4);
    EXPECT_TRUE(hud->LoadingPanel->activeSelf());
    // 3.9 s and then 0.2 s more put the four-second delay between the two checks. The new level
    // number is set at once, before the reload.
    runGame(3.9);
    EXPECT_EQ(reloads, 0);
    EXPECT_EQ(DataHolder::Instance->CurrentModeType, ModeTypes::CheckPoint);
    runGame(0.2);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(loaded, "GamePlay");
}

TEST_F(HudTest, RestartTakesSevenSecondsAndHomeFiveWithBannersAndInterstitials) {
    world->scenes().add("garage-hub", [](eng::World&) {});
    int index = world->scenes().add("GamePlay", [](eng::World&) {});
    std::vector<std::string> loads;
    world->onSceneLoaded([&](const std::string& name, int) { loads.push_back(name); });
    world->loadSceneNow(index);
    loads.clear();
    startLevel(2, 2);
    hud->Pause();
    hud->Restart();
    // Restart() is called out of a pause, so the game time scale has to be back at 1 for the
    // delayed reload to come.
    EXPECT_EQ(world->time().gameTimeScale(), 1);
    EXPECT_EQ(ads->mediumShown, 1);
    // The handle to the hide count is copied now, so that the count can be read after the reload
    // without going through `ads`.
    auto hidden = ads->mediumHidden;
    runGame(6.9);
    EXPECT_TRUE(loads.empty());
    runGame(0.2);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(*hidden, 1);

    // The same list of loads carries on: Restart's load stays at index 0 and Home's becomes index
    // 1, after five seconds.
    startLevel(2, 2);
    eng::LogCapture log;
    hud->Home();
    runGame(4.9);
    EXPECT_EQ(log.count(eng::LogLevel::Error, "GOING hOME"), 1);
    EXPECT_EQ(loads.size(), 1u);
    runGame(0.2);
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[1], "garage-hub");
}

TEST_F(HudTest, SkipLevelRaisesTheUnlockWithoutLimitAndRestarts) {
    startLevel(10, 10);
    // Called directly, since the button is hidden on level 10. Unlike CompleteCall(), which leaves
    // the unlock count at 10, this goes on to 11.
    hud->SkipLevel();
    EXPECT_EQ(DataHolder::Instance->GData.UnlockedLevels, 11);
    EXPECT_EQ(DataHolder::Instance->CurrentLevel, 11);
    EXPECT_TRUE(hud->isInvoking(&UIManager_Pro::RestartNow));
}

TEST_F(HudTest, SettingsApplyAndRemember) {
    startLevel(1, 1);
    // stored control mode default 1 is applied and highlighted
    EXPECT_EQ(hud->mobileControllerKind, MobileControllerKind::TouchScreen);
    EXPECT_TRUE(hud->ControlHighlighter[1]->activeSelf());
    hud->SetContolles(2);
    EXPECT_EQ(world->prefs().getInt("cnt"), 2);
    EXPECT_EQ(hud->mobileControllerKind, MobileControllerKind::Gyro);
    hud->SetContolles(7);  // not a mode: only the highlight moves (off the list)
    EXPECT_EQ(world->prefs().getInt("cnt"), 2);
    EXPECT_EQ(hud->mobileControllerKind, MobileControllerKind::Gyro);
    // No highlighter has index 7, so switching on the matching one leaves the whole list dark.
    for (auto& h : hud->ControlHighlighter) EXPECT_FALSE(h->activeSelf());

    // one quality default for the applied level and its highlight
    EXPECT_EQ(world->app().qualityLevel, 1);
    EXPECT_TRUE(hud->Graphichighlighter[1]->activeSelf());
    hud->setgraphic(2);
    EXPECT_EQ(world->prefs().getInt("QualitySet"), 2);
    EXPECT_TRUE(hud->Graphichighlighter[2]->activeSelf());
    EXPECT_FALSE(hud->Graphichighlighter[1]->activeSelf());

    bool vib = DataHolder::Instance->GData.UseVibration;
    hud->VibrationOnOff();
    EXPECT_EQ(DataHolder::Instance->GData.UseVibration, !vib);

    // Two calls open one page: the second request does not reach the store again.
    hud->RateOnPlayStore();
    hud->RateOnPlayStore();
    ASSERT_EQ(world->app().openedURLs().size(), 1u);
    EXPECT_EQ(world->app().openedURLs()[0],
              "https://play.google.com/store/apps/details?id=" + world->app().identifier());
}

TEST_F(HudTest, HurdleKnocksEmptyTheHealthAndOpenTheRepairPanelOnTheTwentieth) {
    startLevel(1, 1);
    passGate();
    auto* car = gm->CurrentPlayer.get();
    ASSERT_FALSE(gm->onFoot());
    auto* handler = car->getComponent<TriggerHandler>();
    handler->Tag = "NotPlayer";  // hurdles count for every handler
    handler->IsPlayer = false;
    hud->HealthFiller->fillAmount = 1;
    auto* hurdle = world->createObject("Hurdle");
    hurdle->tag = "Hurdle";
    hurdle->transform().setPosition({30, 0.5f, -30});
    hurdle->addComponent<eng::BoxCollider>()->size = {5, 1, 0.6f};
    for (int i = 1; i <= 20; ++i) {
        // From z = -33 at 8 units a second, half a second covers up to 4 units, enough to hit the
        // hurdle whose near face is at z = -30.3.
        car->transform().setPositionAndRotation({30, 0.6f, -33}, eng::Quat::identity());
        car->getComponent<eng::Rigidbody>()->setVelocity({0, 0, 8});
        run(0.5, 0.02f);
        EXPECT_EQ(hud->CarRepairPanel->activeSelf(), i == 20) << "knock " << i;
        // Moving the car well clear ends the contact, so that the next round counts as a new
        // knock.
        car->transform().setPosition({30, 0.6f, -40});
        run(0.1, 0.02f);
    }
    EXPECT_EQ(hud->HealthFiller->fillAmount, 0);
    hud->ContinueRepair();
    EXPECT_EQ(hud->HealthFiller->fillAmount, 1);
    EXPECT_FALSE(hud->CarRepairPanel->activeSelf());
}

}  // namespace
