// Level bots: every mission level of the real gameplay scene is played from the menu's choice
// to its result by a simple driver on the real physics. The route autopilot follows the
// level's street route (from assets/gameplay/levels.json) through the checkpoint gates; the
// level must complete before its countdown runs out.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/assets.h"
#include "engine/sdk/overlay.h"
#include "engine/sdk/services.h"
#include "engine/traffic/traffic.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/core/DataHolder.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/MissionManager.h"
#include "game/gameplay/PickableCar.h"
#include "game/gameplay/RouteAutopilot.h"
#include "game/gameplay/UIManager_Pro.h"
#include "game/gameplay/WalkControls.h"
#include "game/services/AdHandler.h"
#include "scenes/ads_object.h"
#include "scenes/scene_list.h"
#include "tests/support/fixture.h"

using eng::Vec3;

namespace {

class LevelBotTest : public testing_support::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        scenes::registerAll(*world);
        // A later launch: consent was given before, no form covers the game.
        sdk::Services::of(*world).settings().consentStatus = sdk::ConsentSetting::Obtained;
        // The player closes every full-screen ad at once (a test below closes them by hand).
        sdk::Services::of(*world).settings().adAnswer = sdk::Answer::Skip;
        auto data = eng::assets::loadJson(*world, "gameplay/levels.json");
        ASSERT_TRUE(data);
        levels = *data;
    }
    std::vector<Vec3> route(const nlohmann::json& l) {
        std::vector<Vec3> out;
        for (auto& p : l.at("route")) out.push_back({p[0].get<float>(), 0, p[1].get<float>()});
        return out;
    }
    // Starts the level as the menu does and returns the HUD.
    UIManager_Pro* start(ModeTypes mode, int n) {
        world->instantiate("DataSaver");
        DataHolder::Instance->GData.TutorialCompleted = true;  // a returning player: no first-visit tutorial
        DataHolder::Instance->CurrentModeType = mode;
        DataHolder::Instance->CurrentLevel = n;
        world->loadSceneNow(world->scenes().indexOf("GamePlay"));
        frame(0.02f);
        return UIManager_Pro::Instance;
    }
    // Plays until a result; returns the seconds the level clock used (cutscenes and the start
    // ad take none), or -1 on failure or timeout.
    // A clean drive should need most of the clock, with room for a mistake or two: neither a
    // stroll nor a photo finish.
    static void expectATightClock(float used, float limit) {
        EXPECT_GE(used, 0.70f * limit) << used << " s of " << limit << " s: the clock is too generous";
        EXPECT_LE(used, 0.85f * limit) << used << " s of " << limit << " s: the clock is too tight";
    }
    float play(RouteAutopilot& driver, UIManager_Pro* hud, float limit) {
        const float dt = 0.02f;
        double started = world->time().time();
        // Bounded by real time too: a clock held by an ad must not keep the loop going.
        const double startedReal = world->time().unscaledTime();
        while (world->time().time() - started < limit + 30 &&
               world->time().unscaledTime() - startedReal < limit + 90) {
            auto* gm = GameManager::Instance;
            if (gm && !gm->onFoot() && gm->CurrentPlayer && gm->CurrentPlayer->activeInHierarchy())
                if (auto* car = gm->CurrentPlayer->getComponent<eng::VehicleController>()) driver.drive(*car);
            frame(dt);
            if (hud->CompletePanel->activeSelf()) return limit - hud->TotalTime;
            if (hud->FailPanel->activeSelf()) return -1;
        }
        return -1;
    }
    nlohmann::json levels;
};

TEST_F(LevelBotTest, EveryCheckpointLevelIsCompletedWithinItsTime) {
    const nlohmann::json list = levels.at("checkpointLevels");
    ASSERT_GE(list.size(), 11u);
    for (int n = 1; n < (int)list.size(); ++n) {
        SCOPED_TRACE("checkpoint level " + std::to_string(n));
        makeWorld();
        SetUp();
        UIManager_Pro* hud = start(ModeTypes::CheckPoint, n);
        ASSERT_NE(hud, nullptr);
        ASSERT_TRUE(hud->GameGoing);
        float limit = hud->TotalTime;
        EXPECT_FLOAT_EQ(limit, list[n].at("time").get<float>()) << "the clock is the drive's own time";
        int coins = DataHolder::Instance->GData.Currency;
        RouteAutopilot driver;
        driver.route = route(list[n]);
        float used = play(driver, hud, limit);
        ASSERT_GT(used, 0) << "level " << n << " not completed; checkpoints passed "
                           << hud->collectingCheckpoint->text << ", time left " << hud->TotalTime;
        expectATightClock(used, limit);
        EXPECT_EQ(DataHolder::Instance->GData.Currency, coins + 100 * n);
        std::printf("checkpoint level %d: %.1f s of %.0f s\n", n, used, limit);
    }
}

TEST_F(LevelBotTest, EveryPickUpAndDropLevelCarriesItsPassengerToCompletion) {
    const nlohmann::json list = levels.at("pickDropLevels");
    ASSERT_GE(list.size(), 6u);
    for (int n = 1; n < (int)list.size(); ++n) {
        SCOPED_TRACE("pick-up-and-drop level " + std::to_string(n));
        makeWorld();
        SetUp();
        UIManager_Pro* hud = start(ModeTypes::PickDrop, n);
        ASSERT_NE(hud, nullptr);
        float limit = hud->TotalTime;
        RouteAutopilot driver;
        driver.route = route(list[n]);
        float used = play(driver, hud, limit);
        ASSERT_GT(used, 0) << "level " << n << " not completed, time left " << hud->TotalTime;
        expectATightClock(used, limit);
        std::printf("pick-up-and-drop level %d: %.1f s of %.0f s\n", n, used, limit);
    }
}

TEST_F(LevelBotTest, TheOpenWorldHasEveryMenuCarParkedInOrderAndMovingTraffic) {
    start(ModeTypes::OpenWorld, 1);
    auto cars = eng::assets::loadJson(*world, "menu/cars.json");
    ASSERT_TRUE(cars);
    auto* gm = GameManager::Instance;
    // The menu's cars first, in order; the phone's bikes and helicopters follow them.
    ASSERT_GE(gm->PlayersCars.size(), (*cars)["cars"].size());
    for (size_t k = 0; k < (*cars)["cars"].size(); ++k) {
        auto* parked = gm->PlayersCars[k].DummyVehicle.get();
        EXPECT_EQ(parked->tag, "DemoCar");
        EXPECT_EQ(parked->getComponent<PickableCar>()->CarIndex, (int)k);
        EXPECT_NE(parked->name.find((*cars)["cars"][k]["name"].get<std::string>()), std::string::npos);
    }
    EXPECT_FALSE(world->findAllWithTag("WaterFail").empty());
    EXPECT_FALSE(world->findAllWithTag("Hurdle").empty());
    EXPECT_GE(gm->RespawnPositions.size(), 3u);
    auto& traffic = eng::TrafficSystem::of(*world).cars();
    ASSERT_GE(traffic.size(), 8u);
    std::vector<Vec3> before;
    for (auto* c : traffic) before.push_back(c->transform().position());
    run(5, 0.02f);
    int moved = 0;
    for (size_t i = 0; i < traffic.size(); ++i)
        moved += distance(traffic[i]->transform().position(), before[i]) > 5;
    EXPECT_GE(moved, (int)traffic.size() / 2);
}

// The mission walkthrough on the real scene: level 1 chosen in the menu, driven to the finish,
// 100 coins paid, next level reloads the scene as the open world with level 2 unlocked on
// disk; the water there respawns the car beside it; home opens the menu.
TEST_F(LevelBotTest, LevelOneToTheNextLevelThenWaterThenHome) {
    world->prefs().setInt("CompletedLevels", 1);  // one level finished on an earlier day
    UIManager_Pro* hud = start(ModeTypes::CheckPoint, 1);
    const nlohmann::json list = levels.at("checkpointLevels");
    RouteAutopilot driver;
    driver.route = route(list[1]);
    ASSERT_GT(play(driver, hud, hud->TotalTime), 0);
    EXPECT_EQ(hud->LevelCompleteReward->text, "100");
    EXPECT_EQ(DataHolder::Instance->GData.UnlockedLevels, 2);

    // The second finished level asks for a rating: the panel slows the game, and "Not now"
    // closes it unrated with the game at full speed again.
    eng::GameObject* rating = scenes::ratingPanel(*world);
    ASSERT_NE(rating, nullptr);
    EXPECT_TRUE(rating->activeSelf());
    EXPECT_FLOAT_EQ(world->time().timeScale(), 0.3f);
    rating->transform().find("NotNowButton")->gameObject().getComponent<eng::Button>()->click();
    EXPECT_FALSE(rating->activeSelf());
    EXPECT_EQ(world->prefs().getInt("RateUsStatus"), 0);
    EXPECT_FLOAT_EQ(world->time().timeScale(), 1.0f);

    std::vector<std::string> loads;
    world->onSceneLoaded([&](const std::string& name, int) { loads.push_back(name); });
    hud->NextButton->click();
    run(4.1, 0.02f);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0], "GamePlay");
    EXPECT_EQ(DataHolder::Instance->CurrentLevel, 2);
    EXPECT_EQ(DataHolder::Instance->CurrentModeType, ModeTypes::CheckPoint);
    hud = UIManager_Pro::Instance;
    EXPECT_TRUE(hud->GameGoing) << "the next level runs on its clock";

    // in level 2: once the level has put the player in the car, drive it off the quay
    auto* gm = GameManager::Instance;
    for (int i = 0; i < 500 && gm->onFoot(); ++i) run(0.02, 0.02f);
    ASSERT_FALSE(gm->onFoot());
    auto* car = gm->CurrentPlayer.get();
    run(2, 0.02f);
    car->transform().setPositionAndRotation({0, 1, 240}, eng::Quat::identity());
    run(0.6, 0.02f);
    EXPECT_TRUE(hud->WastedPanel->activeSelf());
    run(2.5, 0.02f);
    EXPECT_FALSE(hud->WastedPanel->activeSelf());
    EXPECT_LT(car->transform().position().z, 226);  // back on the quay road
    EXPECT_GT(car->transform().position().y, -0.5f);

    hud->Home();
    run(5.1, 0.02f);
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[1], "garage-hub");
    // the unlock survived on disk
    makeWorld(true);
    scenes::registerAll(*world);
    world->instantiate("DataSaver");
    EXPECT_EQ(DataHolder::Instance->GData.UnlockedLevels, 2);
    EXPECT_EQ(DataHolder::Instance->GData.Currency, 100);
}

// On foot with the touch joystick: walk to the parked car until the get-in button shows, get in.
TEST_F(LevelBotTest, WalkingWithTheJoystickToTheParkedCarOffersGettingIn) {
    UIManager_Pro* hud = start(ModeTypes::OpenWorld, 1);
    auto* gm = GameManager::Instance;
    auto* stick = world->findObjectOfType<WalkJoystick>();
    ASSERT_NE(stick, nullptr);
    auto* walker = gm->CurrentPlayer.get();
    auto* parked = gm->CurrentDummyCar.get();
    ASSERT_TRUE(parked);
    eng::PointerEventData e;
    stick->onPointerDown(e);
    for (int i = 0; i < 600 && !hud->GetInCar->gameObject().activeInHierarchy(); ++i) {
        auto* cam = gm->PlayerCharacterCam.get();
        Vec3 fwd = cam->transform().forward();
        fwd = Vec3{fwd.x, 0, fwd.z}.normalized();
        Vec3 right{fwd.z, 0, -fwd.x};
        Vec3 to = parked->transform().position() - walker->transform().position();
        to = Vec3{to.x, 0, to.z}.normalized();
        e.position = eng::Vec2{dot(to, right), dot(to, fwd)} * 100.0f;
        stick->onDrag(e);
        frame(0.02f);
    }
    stick->onPointerUp(e);
    ASSERT_TRUE(hud->GetInCar->gameObject().activeInHierarchy());
    hud->GetInCar->click();
    EXPECT_FALSE(gm->onFoot());
    EXPECT_TRUE(hud->CarControlsPanel->activeSelf());
}

}  // namespace

// Level 1 as a player meets it, closing each ad by hand: the start ad comes after the fly-over
// and before the countdown, the clock and the car stand still under it, and the countdown at
// the finish is the level's time minus the drive alone (the finish orbit takes none of it). The pauses, the
// result, the next level and the car entries that follow never bring two full-screen ads within the pacing
// gap.
TEST_F(LevelBotTest, TheStartAdComesBeforeTheCountdownAndAdsKeepTheirGap) {
    auto& services = sdk::Services::of(*world);
    services.settings().adAnswer = sdk::Answer::Player;
    std::vector<std::pair<double, double>> ads;  // real open and close times of each full-screen ad
    auto step = [&](bool closeAds) {
        frame(0.02f);
        double now = world->time().unscaledTime();
        if (auto* ad = services.currentAd()) {
            if (ads.empty() || ads.back().second >= 0) ads.push_back({now, -1});
            if (closeAds) ad->close();
        } else if (!ads.empty() && ads.back().second < 0) {
            ads.back().second = now;
        }
    };
    UIManager_Pro* hud = start(ModeTypes::CheckPoint, 1);
    const float limit = hud->TotalTime;
    ASSERT_GT(limit, 0);
    while (!services.currentAd() && world->time().unscaledTime() < 40) step(false);
    ASSERT_NE(services.currentAd(), nullptr) << "no start ad";
    step(false);
    EXPECT_FLOAT_EQ(hud->TotalTime, limit);  // the fly-over and the ad's overlay took none of it
    auto* gm = GameManager::Instance;
    ASSERT_FALSE(gm->onFoot());
    auto* car = gm->CurrentPlayer->getComponent<eng::VehicleController>();
    Vec3 parked = car->transform().position();
    for (int i = 0; i < 150; ++i) {  // three seconds with the throttle held under the ad
        car->input.throttle = 1;
        step(false);
    }
    EXPECT_FLOAT_EQ(world->time().timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(hud->TotalTime, limit);
    EXPECT_LT(distance(car->transform().position(), parked), 0.01f);
    car->input = {};
    step(true);

    AdHandler* handler = world->findObjectOfType<AdHandler>();
    while (handler->Busy()) step(true);
    const double driveStart = world->time().time();
    RouteAutopilot driver;
    driver.route = route(levels.at("checkpointLevels")[1]);
    bool paused = false;
    double finishedAt = -1;  // the finish: the level's completion cutscene starts there
    while (!hud->CompletePanel->activeSelf() && world->time().unscaledTime() < 200) {
        if (finishedAt < 0 && MissionManager::Instance->CutScenePlaying()) finishedAt = world->time().time();
        if (!paused && world->time().time() - driveStart > 10) {
            hud->Pause();  // a pause and a resume in the middle of the drive
            step(true);
            hud->Resume();
            paused = true;
        }
        if (!gm->onFoot() && gm->CurrentPlayer->activeInHierarchy()) driver.drive(*car);
        step(true);
    }
    ASSERT_TRUE(hud->CompletePanel->activeSelf());
    ASSERT_GT(finishedAt, 0) << "no completion cutscene";
    EXPECT_GT(world->time().time() - finishedAt, 3.9) << "the orbit played before the result";
    const double drive = finishedAt - driveStart;
    EXPECT_NEAR(hud->TotalTime, limit - drive, 0.05);
    EXPECT_EQ(ads.size(), 1u) << "an ad showed during the drive";

    // The next level reloads the open world; get in and out of the car for two minutes.
    hud->NextButton->click();
    for (int i = 0; i < 250; ++i) step(true);
    gm = GameManager::Instance;
    for (int round = 0; round < 12; ++round) {
        gm->GetInCar();
        for (int i = 0; i < 250; ++i) step(true);
        gm->GetOutOfCar();
        for (int i = 0; i < 250; ++i) step(true);
    }
    ASSERT_GE(ads.size(), 2u);  // the gap passed: a car entry showed one again
    for (size_t i = 1; i < ads.size(); ++i)
        EXPECT_GE(ads[i].first - ads[i - 1].second, 60.0) << "ad " << i << " came too soon";
}

// DOUBLE REWARD pays the level's reward again only once a rewarded video has paid out: a video
// closed early pays nothing and the button stays; a watched one pays once and the button goes.
TEST_F(LevelBotTest, DoubleRewardPaysOnlyAfterTheVideosReward) {
    auto& services = sdk::Services::of(*world);
    UIManager_Pro* hud = start(ModeTypes::CheckPoint, 1);
    run(2, 0.02f);  // the ads have loaded
    while (AdHandler* h = world->findObjectOfType<AdHandler>()) {
        if (!h->Busy()) break;
        frame(0.02f);
    }
    hud->CompleteCall();
    const int paid = DataHolder::Instance->GData.Currency;
    eng::Button* twice = hud->DoubleRewardBtn.get();
    ASSERT_TRUE(twice->gameObject().activeInHierarchy());

    services.settings().adAnswer = sdk::Answer::Skip;  // closed at once
    twice->click();
    run(1, 0.02f);
    EXPECT_EQ(DataHolder::Instance->GData.Currency, paid);
    EXPECT_TRUE(twice->gameObject().activeInHierarchy());

    services.settings().adAnswer = sdk::Answer::Watch;  // watched to the end
    twice->click();
    run(1, 0.02f);
    ASSERT_NE(services.currentAd(), nullptr);
    EXPECT_EQ(DataHolder::Instance->GData.Currency, paid);
    run(services.settings().adSeconds + 1, 0.02f);
    EXPECT_EQ(services.currentAd(), nullptr);
    EXPECT_EQ(DataHolder::Instance->GData.Currency, paid + 100);
    EXPECT_FALSE(twice->gameObject().activeInHierarchy());
}
