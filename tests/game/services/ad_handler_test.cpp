// The ad interface's own operations: rewarded alternation with the NoAd notice, the ads
// switch, and the interstitial gate's timing on scaled time.
#include <gtest/gtest.h>

#include "engine/sdk/overlay.h"
#include "engine/sdk/services.h"
#include "engine/ui/controls.h"
#include "game/services/AdsManager.h"
#include "game/services/LoadingAds.h"
#include "game/services/Status.h"
#include "scenes/ads_object.h"
#include "tests/game/game_fixture.h"
#include "tests/game/services/fake_ad_handler.h"

namespace {

// Runs the real gate against a fake handler. ShowInt and ShowInt_MainMenu switch on the overlay,
// the gate on it counts scaled time, then calls back into the handler to ask for the ad.
class AdHandlerTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // Built as scene data is, so the inactive overlay never saw an activation.
        world->build([this] { buildAdsObject(); });
    }
    void buildAdsObject() {
        eng::GameObject* root = world->createObject("Ads");
        ads = root->addComponent<FakeAdHandler>();
        overlay = world->createObject("LoadingAds", root);
        gate = overlay->addComponent<LoadingAds>();
        // Handler and gate need each other: the handler opens the overlay through Loading, and the
        // gate asks for the ad through this pointer.
        gate->handler = ads;
        overlay->setActive(false);
        notice = world->createObject("NoAd", root);
        notice->setActive(false);
        ads->Loading = overlay;
        ads->NoAd = notice;
    }
    FakeAdHandler* ads = nullptr;
    eng::GameObject* overlay = nullptr;
    LoadingAds* gate = nullptr;
    eng::GameObject* notice = nullptr;
};

// Requests take turns between the two kinds, and a turn is used up even when it only brought up
// the notice. Three requests therefore go rewarded, rewarded interstitial, rewarded.
TEST_F(AdHandlerTest, RewardedRequestsAlternateKindsEvenWhenNothingCouldBeShown) {
    int rewards = 0;
    auto reward = [&] { ++rewards; };
    ads->rewardedInterstitialLoaded = true;

    ads->ShowRewardedVideo(reward);  // a rewarded ad: none loaded
    EXPECT_TRUE(notice->activeSelf());
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(ads->a, 1);
    notice->setActive(false);

    ads->ShowRewardedVideo(reward);  // a rewarded-interstitial ad: loaded
    EXPECT_EQ(ads->count("ShowRewardedInterstitiaiAd"), 1);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_EQ(ads->a, 0);

    ads->rewardedLoaded = true;
    ads->ShowRewardedVideo(nullptr);  // no callback: the ad shows, nothing is granted
    EXPECT_EQ(ads->count("RAD_ShowAd"), 1);
    EXPECT_EQ(rewards, 1);
    // The first and third requests asked about the rewarded ad and only the second about the
    // rewarded interstitial, so neither kind is tried in place of the other.
    EXPECT_EQ(ads->count("RAD_CanShowAd"), 2);
    EXPECT_EQ(ads->count("IRAD_CanShowAd"), 1);
}

TEST_F(AdHandlerTest, TheRewardArrivesOnlyWhenEarned) {
    int rewards = 0;
    ads->rewardedLoaded = true;
    // Holds the reward back after the ad is shown, so showing and earning can be checked as
    // separate steps.
    ads->earnAtOnce = false;
    ads->ShowRewardedVideo([&] { ++rewards; });
    EXPECT_EQ(rewards, 0);
    ads->earnPendingReward();
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdHandlerTest, RemoveAdsSwitchesOffInterstitialsButNotRewardedAds) {
    EXPECT_TRUE(Status::GetAdsStatus());
    EXPECT_EQ(world->prefs().getInt("RemoveAds", -1), -1);  // read with its default, not written
    // The number is stored as given. Reading 3 back as "ads off" shows that the off state is not
    // tied to the value 1, while 0 turns ads on again.
    Status::SetAdsStatus(3);
    EXPECT_EQ(world->prefs().getInt("RemoveAds"), 3);
    EXPECT_FALSE(Status::GetAdsStatus());

    ads->ShowInt(nullptr, false);
    run(2.0);
    // The gate still runs its course and asks once. The switch takes effect in the handler's show
    // step, so the request is counted but no interstitial appears.
    EXPECT_EQ(ads->count("IadShowAd"), 1);
    EXPECT_EQ(ads->interstitialsShown, 0);

    int rewards = 0;
    ads->rewardedLoaded = true;
    ads->ShowRewardedVideo([&] { ++rewards; });
    EXPECT_EQ(rewards, 1);
    Status::SetAdsStatus(0);
    EXPECT_TRUE(Status::GetAdsStatus());
}

TEST_F(AdHandlerTest, TheGateAsksForTheInterstitialAfterOnePointFiveSecondsAndClosesAfterTwoTenths) {
    int notified = 0;
    eng::Log::setStderrEnabled(true);
    ads->ShowInt([&] { ++notified; }, false);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_FALSE(gate->MainMenuAD);
    // The overlay holds the game's clock; its own waits run all the same.
    EXPECT_TRUE(world->time().heldBy(LoadingAds::kClockHold));
    run(1.49);
    EXPECT_EQ(ads->count("IadShowAd"), 0);
    run(0.02);
    EXPECT_EQ(ads->count("IadShowAd"), 1);
    run(0.07);
    EXPECT_EQ(notified, 0);
    run(0.04);  // past 1.6 s: the gate opens, the overlay stays 0.1 s longer
    EXPECT_EQ(notified, 1);
    EXPECT_TRUE(overlay->activeSelf());
    run(0.1);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_FALSE(world->time().held());
    run(3.0);
    EXPECT_EQ(ads->count("IadShowAd"), 1);
    EXPECT_EQ(notified, 1);
}

TEST_F(AdHandlerTest, TimeScaledGateClosesTheOverlayAsItOpens) {
    ads->ShowInt_MainMenu(nullptr, true);
    EXPECT_TRUE(gate->MainMenuAD);
    EXPECT_TRUE(gate->IsTimeScaled);
    // At 1.61 s the overlay is already gone, whereas the unscaled gate would keep it until about
    // 1.7 s.
    run(1.61);
    EXPECT_EQ(ads->count("IadShowAd_MainMenu"), 1);
    EXPECT_EQ(ads->count("IadShowAd"), 0);
    EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(AdHandlerTest, ShowIntTwiceWithinTheOverlayOnlyOverwritesTheFlags) {
    int first = 0, second = 0;
    ads->ShowInt([&] { ++first; }, false);
    run(1.0);
    ads->ShowInt_MainMenu([&] { ++second; }, true);
    // The total is 1.51 s since the first call but only 0.51 s since the second, so the second
    // call did not restart the countdown. Its menu flag and callback did replace the first ones,
    // which is why the first callback is never run.
    run(0.51);  // 1.5 s after the first call
    EXPECT_EQ(ads->count("IadShowAd_MainMenu"), 1);
    EXPECT_EQ(ads->count("IadShowAd"), 0);
    run(3.0);
    EXPECT_EQ(ads->count("IadShowAd_MainMenu"), 1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(AdHandlerTest, TheGateStandsStillAtTimeScaleZero) {
    ads->ShowInt(nullptr, false);
    world->time().setTimeScale(0);
    run(10.0);
    EXPECT_EQ(ads->count("IadShowAd"), 0);
    EXPECT_TRUE(overlay->activeSelf());
    world->time().setTimeScale(1);
    // None of the 10 seconds counted, so the gate still needs its full 1.5 s for the request and
    // about 0.2 s more to close; 1.8 s covers both.
    run(1.8);
    EXPECT_EQ(ads->count("IadShowAd"), 1);
    EXPECT_FALSE(overlay->activeSelf());
}

// The statuses are static members and outlive any one handler, so a value left by an earlier test
// would show up here unless each new World resets them.
TEST_F(AdHandlerTest, BannerStatusesStartNotLoaded) {
    EXPECT_EQ(AdHandler::smallBannerleftStatus, AdsStatus::NotLoaded);
    EXPECT_EQ(AdHandler::smallBanneRightstatus, AdsStatus::NotLoaded);
    EXPECT_EQ(AdHandler::Mediumstatus, AdsStatus::NotLoaded);
    AdHandler::Mediumstatus = AdsStatus::Loaded;  // the next test's World starts over
}

// Leaves out the fake handler, so the scene helper has to create the built-in one.
class NoAdsObjectTest : public GameTest {};

TEST_F(NoAdsObjectTest, TheBuiltInHandlerShowsTheNoticeAndGatesWithoutAnAd) {
    // No consent form: it would hold the gate's clock while it is up.
    sdk::Services::of(*world).settings().consentStatus = sdk::ConsentSetting::NotRequired;
    AdHandler* ads = scenes::ensureAdHandlerObject(*world);
    ASSERT_NE(dynamic_cast<AdsManager*>(ads), nullptr);  // nothing loaded yet
    EXPECT_EQ(scenes::ensureAdHandlerObject(*world), ads);
    EXPECT_TRUE(ads->gameObject().persistent());

    int rewards = 0;
    ads->ShowRewardedVideo([&] { ++rewards; });
    ASSERT_TRUE(ads->NoAd);
    EXPECT_TRUE(ads->NoAd->activeSelf());
    EXPECT_EQ(rewards, 0);
    // The notice's own button closes it.
    world->findObjectOfType<eng::Button>()->click();
    EXPECT_FALSE(ads->NoAd->activeSelf());

    int notified = 0;
    ads->ShowInt([&] { ++notified; }, false);
    EXPECT_TRUE(ads->Loading->activeSelf());
    run(1.8);
    // The partner's interstitial stands in; the gate finishes once it is closed.
    sdk::AdPlayer* shown = sdk::Services::of(*world).currentAd();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(notified, 0);
    shown->close();
    run(0.3);
    EXPECT_EQ(notified, 1);
    EXPECT_FALSE(ads->Loading->activeSelf());
}

}  // namespace
