/*
 * Drives the app-open ad by pausing and resuming the world against the local ad services. makeAds
 * builds the mediation and runs a few frames so that start-up loads have answered; a pause and
 * resume pair then stands for leaving the game and coming back. Results are read from log counts,
 * banner visibility and the ad now showing, and closeAd runs further frames so that the reload
 * after a close can finish.
 */
#include <gtest/gtest.h>

#include "tests/game/services/ads_fixture.h"

using namespace ads_test;

namespace {
void backgroundAndBack(eng::World& w) {
    w.sendPause(true);
    w.sendPause(false);
}
}  // namespace

TEST_F(AdsTest, ReturningToTheGameShowsTheAppOpenAdAndHidesTheSmallBanners) {
    makeAds();
    ads->ShowLeftBannerAd();
    ads->ShowRightBannerAd();
    ASSERT_TRUE(appOpen->IsAdAvailable());
    backgroundAndBack(*world);
    EXPECT_EQ(log.count("Showing app open ad."), 1);
    EXPECT_FALSE(ads->_LeftBannerView->isVisible());
    EXPECT_FALSE(ads->_RightBannerView->isVisible());
    closeAd(false);
    // Closing brings the banners back and loads a fresh app-open ad.
    EXPECT_TRUE(ads->_LeftBannerView->isVisible());
    EXPECT_TRUE(ads->_RightBannerView->isVisible());
    EXPECT_EQ(log.count("App open ad full screen content closed."), 1);
    EXPECT_EQ(log.count("Loading the app open ad."), 2);
    EXPECT_TRUE(appOpen->IsAdAvailable());
}

TEST_F(AdsTest, NoAppOpenAdRightAfterAFullScreenAd) {
    makeAds();
    ads->ShowRewardedVideo(nullptr);
    // The rewarded ad raises this flag on the app-open controller, which keeps the resume caused
    // by its closing from showing a second ad.
    EXPECT_TRUE(appOpen->AdShowing);
    closeAd(true);  // the ad's close brings the game back to the foreground
    EXPECT_EQ(log.count("Showing app open ad."), 0);
    EXPECT_FALSE(appOpen->AdShowing);
    EXPECT_EQ(ad(), nullptr);
    run(61, 0.25f);             // past the pacing gap after the rewarded ad
    backgroundAndBack(*world);  // a later trip away from the game
    EXPECT_EQ(log.count("Showing app open ad."), 1);
}

TEST_F(AdsTest, PausingAloneShowsNothing) {
    makeAds();
    world->sendPause(true);
    settle();
    EXPECT_EQ(ad(), nullptr);
}

TEST_F(AdsTest, AppOpenAdExpiresAfterFourHours) {
    makeAds();
    // Stops five seconds short of the limit; the ten seconds added below land five seconds past
    // it.
    services().advanceClock(std::chrono::hours(4) - std::chrono::seconds(5));
    EXPECT_TRUE(appOpen->IsAdAvailable());
    services().advanceClock(std::chrono::seconds(10));
    EXPECT_FALSE(appOpen->IsAdAvailable());
    backgroundAndBack(*world);
    EXPECT_EQ(log.count("Showing app open ad."), 0);
    EXPECT_EQ(ad(), nullptr);
}

TEST_F(AdsTest, AppOpenFailuresAreErrorLines) {
    services().settings().failLoad = {"app_open"};
    makeAds();
    EXPECT_TRUE(log.contains("app open ad failed to load an ad with error : Code: 0"));
    appOpen->ShowAppOpenAd();
    EXPECT_EQ(log.count(eng::LogLevel::Error, "App open ad is not ready yet."), 1);

    services().settings().failLoad.clear();
    services().settings().failOpen = {"app_open"};
    // The failed start-up load is not retried during these frames, so a load by hand supplies the
    // ad that then fails to open.
    appOpen->LoadAppOpenAd();
    settle();
    backgroundAndBack(*world);
    settle();
    EXPECT_TRUE(log.contains("App open ad failed to open full screen content with error : "));
    EXPECT_EQ(log.count("Loading the app open ad."), 3);  // start-up, by hand, after the failure
}
