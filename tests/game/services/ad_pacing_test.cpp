// Full-screen ads stop the game's clock while they cover it, and the handler paces them: a gap
// between two, none during a running countdown, at most one per so many level results.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "tests/game/services/ads_fixture.h"

using namespace ads_test;

namespace {

class AdPacingTest : public AdsTest {
  protected:
    AdsManager* makePacedAds() {
        makeAds();
        ads->Load_IAD_Ad();
        settle();
        return ads;
    }
    // Asks for an interstitial through the gate as every call site does; true when an ad showed.
    bool askInterstitial() {
        ads->ShowInt(nullptr, false);
        run(1.7, 0.05f);
        settle();
        bool shown = ad() != nullptr;
        if (shown) closeAd(false);
        run(0.3, 0.05f);
        return shown;
    }
    // Real time passes (a menu, a drive); the clock is not held.
    void wait(double seconds) { run(seconds, 0.25f); }
};

TEST_F(AdPacingTest, AnAdStopsTheClockAndReleasesTheControlsUntilItCloses) {
    makePacedAds();
    auto& input = eng::Input::ensure(*world);
    input.touchDown(3, {100, 100});
    input.key("up", true);
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    world->time().setTimeScale(0.3f);  // a slowed panel is open when the ad comes

    ads->IadShowAd();
    settle();
    ASSERT_NE(ad(), nullptr);
    EXPECT_FLOAT_EQ(world->time().timeScale(), 0.0f);
    double before = world->time().time();
    run(2, 0.05f);
    EXPECT_DOUBLE_EQ(world->time().time(), before);  // scaled time stood still under the ad
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(input.getKey("up"));
    // what the game sets meanwhile is what it runs at afterwards
    world->time().setTimeScale(1);
    closeAd(true);
    EXPECT_FLOAT_EQ(world->time().timeScale(), 1.0f);
    EXPECT_GT(world->time().time(), before);
}

TEST_F(AdPacingTest, TheConsentFormHoldsTheClockAndARewardedRequestWaitsForIt) {
    makePacedAds();
    ads->CoverOpened("consent");
    EXPECT_FLOAT_EQ(world->time().timeScale(), 0.0f);
    int rewards = 0;
    ads->ShowRewardedVideo([&] { ++rewards; });
    settle();
    EXPECT_EQ(ad(), nullptr);
    EXPECT_FALSE(noAdShown());
    EXPECT_TRUE(log.contains("Rewarded video waits until the full-screen form or ad closes"));
    ads->CoverClosed("consent");
    settle();
    ASSERT_NE(ad(), nullptr);  // the waiting request plays once the form is gone
    closeAd(true);
    EXPECT_EQ(rewards, 1);
    EXPECT_FLOAT_EQ(world->time().timeScale(), 1.0f);
}

TEST_F(AdPacingTest, NoTwoFullScreenAdsWithinTheGap) {
    makePacedAds();
    EXPECT_TRUE(askInterstitial());
    wait(30);
    EXPECT_FALSE(askInterstitial());
    EXPECT_TRUE(log.contains("Ad pacing: interstitial skipped, 3"));
    EXPECT_FALSE(ads->Loading->activeSelf());  // a skipped request shows no overlay either
    wait(31);
    EXPECT_TRUE(askInterstitial());
    // a rewarded video the player chose counts as an ad for the gap
    wait(61);
    ads->ShowRewardedVideo(nullptr);
    settle();
    closeAd(true);
    EXPECT_FALSE(askInterstitial());
}

TEST_F(AdPacingTest, ThePartnerInterstitialIsNotFollowedByAnAppOpenAd) {
    makePacedAds();
    ads->IAD_DestroyAd();  // the primary interstitial is missing: the partner's stands in
    ads->IadShowAd();
    settle();
    ASSERT_NE(ad(), nullptr);
    closeAd(false);
    settle();
    EXPECT_EQ(ad(), nullptr);
    EXPECT_FALSE(log.contains("Showing app open ad."));
    // Later a real trip to the background, but still within the gap: no app-open ad either.
    wait(20);
    world->sendPause(true);
    world->sendPause(false);
    settle();
    EXPECT_EQ(ad(), nullptr);
    EXPECT_TRUE(log.contains("Ad pacing: app open ad skipped"));
}

TEST_F(AdPacingTest, OneInterstitialPerThreeLevelResultsAndNoneDuringACountdown) {
    makePacedAds();
    std::vector<bool> shown;
    for (int result = 0; result < 6; ++result) {
        wait(61);
        ads->NoteLevelResult();
        shown.push_back(askInterstitial());
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true, false, false, true}));

    bool running = true;
    ads->TimedDriveRunning = [&] { return running; };
    wait(61);
    EXPECT_FALSE(askInterstitial());
    EXPECT_TRUE(log.contains("Ad pacing: interstitial skipped, a level's countdown is running"));
    running = false;
    EXPECT_TRUE(askInterstitial());
}

TEST(AdPacingSettings, OverridesAreReadAndBadOnesKeepTheValue) {
    eng::LogCapture log;
    AdPacing p;
    p.applyOverrides({"pacing.gap=15", "pacing.results=1", "pacing.timed_drive=allow", "ads.fill=0",
                      "pacing.gap=-4", "pacing.results=x", "pacing.nope=1"});
    EXPECT_FLOAT_EQ(p.minGapSeconds, 15);
    EXPECT_EQ(p.resultsPerAd, 1);
    EXPECT_TRUE(p.duringTimedDrive);
    EXPECT_TRUE(log.contains("bad value \"-4\" for \"pacing.gap\""));
    EXPECT_TRUE(log.contains("bad value \"x\" for \"pacing.results\""));
    EXPECT_TRUE(log.contains("unknown key \"pacing.nope\""));
    EXPECT_FALSE(log.contains("ads.fill"));
}

}  // namespace
