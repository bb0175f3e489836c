/*
 * Drives the full mediation on the local ad services and checks what it requests, shows, pays and
 * logs. A test sets load results or failures first, since start-up already consumes them, then
 * builds the mediation with makeAds and lets a few frames pass so the answers arrive. Ads are
 * closed through the player, either watched or skipped. Outcomes are read from the services'
 * journal of requests, the captured log and the banner statuses, so log texts are matched exactly
 * as emitted, odd spelling and spacing included.
 */
#include <gtest/gtest.h>

#include "game/services/Status.h"
#include "tests/game/services/ads_fixture.h"

using namespace ads_test;
using eng::LogLevel;
using LoadResult = sdk::Services::LoadResult;

TEST_F(AdsTest, TestModeUsesTestIdentifiersForEveryRequest) {
    makeAds(/*testMode=*/true);
    // Start-up does not load the primary interstitial, so it has to be requested before it can be
    // shown.
    ads->Load_IAD_Ad();
    settle();
    ads->IadShowAd();
    closeAd(true);
    // Primary interstitial gone: the secondary placement stands in, completes and reloads.
    ads->IAD_DestroyAd();
    ads->IadShowAd();
    closeAd(false);
    // Two requests in a row use both rewarded kinds, which brings the identifiers of both into the
    // journal.
    ads->ShowRewardedVideo(nullptr);
    closeAd(true);
    ads->ShowRewardedVideo(nullptr);
    closeAd(true);

    int checked = 0;
    for (auto& e : services().journal()) {
        // The primary service's initialisation is left out of the prefix check; every other entry
        // must carry a test identifier.
        if (e.service == "primary" && e.action == "initialize") continue;
        EXPECT_EQ(e.id.rfind("test-", 0), 0u) << e.service << " " << e.action << " " << e.id;
        ++checked;
    }
    // Guards against the loop passing because the journal was nearly empty.
    EXPECT_GT(checked, 10);
    // The second entry is the initialisation whose action name carries the mode: "initialize-test"
    // here, plain "initialize" in production.
    EXPECT_EQ(services().journal()[1].action, "initialize-test");
    EXPECT_GE(loadsOf("test-iad"), 2);  // loaded at start and again after completing
    EXPECT_EQ(log.count("Ad_completed"), 1);
}

TEST_F(AdsTest, ProductionModeUsesProductionIdentifiers) {
    makeAds(false);
    for (auto& e : services().journal()) {
        // Entries without an identifier have no prefix to check and are skipped.
        if (!e.id.empty()) {
            EXPECT_EQ(e.id.rfind("prod-", 0), 0u) << e.action << " " << e.id;
        }
    }
    EXPECT_EQ(services().journal()[1].action, "initialize");
}

TEST_F(AdsTest, StartupLoadsBannersAndRewardedKindsButNoInterstitial) {
    makeAds();
    EXPECT_TRUE(ads->isPrimaryInitialized);
    EXPECT_EQ(log.count("Load  Right banner view."), 1);
    EXPECT_EQ(log.count("Load Left banner."), 1);
    EXPECT_EQ(log.count("Loading rewarded interstitial ad."), 1);
    EXPECT_EQ(log.count("Loading rewarded ad."), 1);
    EXPECT_EQ(log.count("Loading the app open ad."), 1);
    // The primary interstitial is loaded only on request, so tests that need one call Load_IAD_Ad
    // themselves.
    EXPECT_EQ(log.count("Loading interstitial ad."), 0);
    EXPECT_TRUE(log.contains("Rigt Banner view loaded an ad with response : { ResponseId: local-"));
    EXPECT_TRUE(ads->LeftBannerReady() && ads->RightBannerReady() && ads->MediumBannerReady());
    EXPECT_EQ(AdHandler::Mediumstatus, AdsStatus::Loaded);
    EXPECT_TRUE(ads->RAD_CanShowAd());
    EXPECT_TRUE(ads->IRAD_CanShowAd());
}

TEST_F(AdsTest, BannersStayHiddenAfterLoadUntilShown) {
    makeAds();
    ASSERT_TRUE(ads->_LeftBannerView && ads->_RightBannerView && ads->_MediumBanner);
    // The start-up show calls came before initialisation and did nothing.
    EXPECT_FALSE(ads->_LeftBannerView->isVisible());
    EXPECT_FALSE(ads->_RightBannerView->isVisible());
    EXPECT_FALSE(ads->_MediumBanner->isVisible());
    // Loading and showing are separate states: the banner is ready but stays hidden until a show
    // call.
    EXPECT_TRUE(ads->_MediumBanner->isLoaded());

    ads->ShowLeftBannerAd();
    ads->ShowRightBannerAd();
    EXPECT_TRUE(ads->_LeftBannerView->isVisible());
    EXPECT_TRUE(ads->_RightBannerView->isVisible());
    EXPECT_EQ(ads->_LeftBannerView->position(), sdk::primary::AdPosition::TopLeft);
    EXPECT_EQ(ads->_RightBannerView->position(), sdk::primary::AdPosition::TopRight);
    EXPECT_TRUE(ads->_LeftBannerView->visual()->activeSelf());

    // The loading-panel pattern: medium shown, left hidden, then back.
    ads->ShowMediumBannerAd();
    ads->HideLeftBanner();
    EXPECT_TRUE(ads->_MediumBanner->isVisible());
    EXPECT_EQ(ads->_MediumBanner->position(), sdk::primary::AdPosition::BottomLeft);
    EXPECT_FALSE(ads->_LeftBannerView->isVisible());
    ads->HideMediunBanner();
    ads->ShowLeftBannerAd();
    EXPECT_FALSE(ads->_MediumBanner->isVisible());
    EXPECT_TRUE(ads->_LeftBannerView->isVisible());
    EXPECT_EQ(log.count("Showing banner view."), 1);
    EXPECT_EQ(log.count("Hide Left banner."), 1);
    EXPECT_EQ(log.count("Showing  Right banner view."), 1);
}

TEST_F(AdsTest, LoadedBannerIsNotRequestedAgainAndAFailedOneIs) {
    // Results are handed out one per load in the order of the requests. Once the script is used up
    // loads succeed again, which is why the left banner's second attempt fills.
    services().scriptLoads(
        {LoadResult::Filled, LoadResult::Filled, LoadResult::NoFill});  // right, medium, left
    makeAds();
    EXPECT_EQ(AdHandler::smallBannerleftStatus, AdsStatus::NoInventory);
    EXPECT_FALSE(ads->LeftBannerReady());
    EXPECT_TRUE(
        log.contains("Left Banner view failed to load an ad with error : Code: 3, Message: No fill."));
    ads->LoadRightBannerAd();
    ads->LoadLeftBannerAd();  // the next scene's first frame
    settle();
    // The right banner was already loaded, so its second call sends nothing. The left one had
    // failed and is requested a second time.
    EXPECT_EQ(log.count("Load  Right banner view."), 1);
    EXPECT_EQ(log.count("Load Left banner."), 2);
    EXPECT_EQ(log.count("Destroying banner ad."), 1);  // the failed view makes way for the new one
    EXPECT_TRUE(ads->LeftBannerReady());
}

TEST_F(AdsTest, MediumBannerFailureIsAnErrorLine) {
    // The medium banner is the second load at start-up, so it receives the failure. Failed reports
    // code 0 and NoFill code 3, yet both leave the status at NoInventory.
    services().scriptLoads({LoadResult::Filled, LoadResult::Failed});
    makeAds();
    EXPECT_EQ(log.count(LogLevel::Error,
                        "Banner view failed to load an ad with error : Code: 0, Message: Internal "
                        "error., Domain: local.ads"),
              1);
    EXPECT_EQ(AdHandler::Mediumstatus, AdsStatus::NoInventory);
}

TEST_F(AdsTest, RewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    makeAds();
    int coins = 0;
    ads->ShowRewardedVideo([&] { coins += 200; });
    ASSERT_NE(ad(), nullptr);
    EXPECT_TRUE(ad()->rewarded());
    closeAd(/*watched=*/false);
    EXPECT_EQ(coins, 0);
    EXPECT_TRUE(log.contains("Rewarded ad full screen content closed."));
    // One load at start-up and one after closing. The reload happens even though the ad was
    // skipped, and the third request below depends on it.
    EXPECT_EQ(loadsOf("prod-primary-rad"), 2);  // reloaded on close

    // The second request is the rewarded interstitial; watched to the end it pays.
    ads->ShowRewardedVideo([&] { coins += 500; });
    closeAd(true);
    EXPECT_EQ(coins, 500);
    EXPECT_EQ(log.count("Rewarded interstitial ad rewarded : 1"), 1);
    EXPECT_EQ(loadsOf("prod-primary-irad"), 2);

    ads->ShowRewardedVideo([&] { coins += 1000; });
    closeAd(true);
    // The skipped first ad paid nothing, so the total is 0 + 500 + 1000; the 200 never arrives.
    EXPECT_EQ(coins, 1500);
    EXPECT_EQ(log.count("Rewarded ad granted a reward: 1 Reward"), 1);
    // Two of the three requests were of the rewarded kind, the first and the third. The rewarded
    // interstitial between them logs lines of its own.
    for (auto* line : {"Rewarded ad paid 1500 USD.", "Rewarded ad recorded an impression.",
                       "Rewarded ad full screen content opened.", "Showing rewarded ad."})
        EXPECT_EQ(log.count(line), 2) << line;
}

TEST_F(AdsTest, SecondaryInterstitialStandsInForRewardedAndPaysEvenWhenSkipped) {
    // No app-open ad either: the secondary placement does not hold it back on the return.
    services().settings().failLoad = {"rewarded", "rewarded_interstitial", "app_open"};
    makeAds();
    ASSERT_FALSE(ads->RAD_CanShowAd());
    int rewards = 0;
    ads->RAD_ShowAd([&] { ++rewards; });  // no primary interstitial was loaded either
    // The flag marks that the secondary ad on screen owes a reward, and it is cleared once that
    // reward is paid.
    EXPECT_TRUE(ads->RewardBaseIAD);
    ASSERT_NE(ad(), nullptr);
    closeAd(/*watched=*/false);  // skipped
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(ads->RewardBaseIAD);
    EXPECT_EQ(log.count("Ad_completed"), 1);
    EXPECT_EQ(loadsOf("prod-iad"), 2);

    // The same through the rewarded-interstitial entry.
    ads->ShowRewardedInterstitiaiAd([&] { rewards += 10; });
    EXPECT_TRUE(appOpen->AdShowing);
    closeAd(false);
    EXPECT_EQ(rewards, 11);
}

TEST_F(AdsTest, PrimaryInterstitialStandInPaysOnClose) {
    services().settings().failLoad = {"rewarded"};
    makeAds();
    ads->Load_IAD_Ad();
    settle();
    int rewards = 0;
    // With a primary interstitial loaded, it is used ahead of the secondary placement. An
    // interstitial has no earned-reward event, so closing it pays, watched or not.
    ads->RAD_ShowAd([&] { ++rewards; });
    closeAd(false);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(log.count("Interstitial ad full screen content closed."), 1);
    EXPECT_EQ(log.count("Loading interstitial ad."), 2);  // reloaded after close
}

TEST_F(AdsTest, FailedRewardedLoadsAreNotRetried) {
    services().scriptLoads({LoadResult::Filled, LoadResult::Filled, LoadResult::Filled, LoadResult::Filled,
                            LoadResult::NoFill});  // right, medium, left, rewarded interstitial, rewarded
    makeAds();
    EXPECT_TRUE(log.contains("Rewarded ad failed to load an ad with error : Code: 3, Message: No fill."));
    int rewards = 0;
    for (int i = 0; i < 4; ++i) {
        ads->ShowRewardedVideo([&] { ++rewards; });
        if (i % 2 == 0) {
            EXPECT_TRUE(noAdShown()) << i;  // the rewarded kind's turns
            // Closed by hand, so that the notice seen at the next even turn must come from that
            // request.
            ads->NoAd->setActive(false);
        } else {
            closeAd(true);
        }
    }
    // Turns 1 and 3 showed the rewarded interstitial and paid; turns 0 and 2 only gave the notice.
    EXPECT_EQ(rewards, 2);
    EXPECT_EQ(loadsOf("prod-primary-rad"), 1);
    EXPECT_EQ(ads->a, 0);
}

TEST_F(AdsTest, InterstitialLifecycleLines) {
    makeAds();
    ads->Load_IAD_Ad();
    settle();
    EXPECT_TRUE(log.contains("Interstitial ad loaded with response : "));
    ads->ShowInt(nullptr, false);
    // Long enough to pass the gate's request at 1.5 s, so the ad is on screen afterwards.
    run(1.6);
    ASSERT_NE(ad(), nullptr);
    EXPECT_TRUE(appOpen->AdShowing);
    EXPECT_EQ(log.count("Showing interstitial ad."), 1);
    // The click has to come while the ad is open, since closing it ends its events.
    ad()->click();
    closeAd(true);
    for (auto* line : {"Interstitial ad paid 1500 USD.", "Interstitial ad recorded an impression.",
                       "Interstitial ad was clicked.", "Interstitial ad full screen content opened.",
                       "Interstitial ad full screen content closed.", "Destroying interstitial ad."})
        EXPECT_EQ(log.count(line), 1) << line;
    EXPECT_EQ(log.count("Loading interstitial ad."), 2);
}

TEST_F(AdsTest, FailedToOpenIsAnErrorLine) {
    services().settings().failOpen = {"rewarded"};
    makeAds();
    // The ad loads but cannot open, and the callback fails the test if a reward is paid anyway.
    ads->ShowRewardedVideo([] { FAIL(); });
    settle();
    EXPECT_EQ(ad(), nullptr);
    EXPECT_TRUE(log.contains("Rewarded ad failed to open full screen content with error : Code: 0"));
}

TEST_F(AdsTest, AdsOffGatesBannersInterstitialsAndAppOpenButNotRewarded) {
    // Set before the mediation is built, so that the start-up loads already see ads switched off.
    Status::SetAdsStatus(*world, 1);
    makeAds();
    ads->LoadLeftBannerAd();
    ads->LoadMediumBannerAd();
    ads->ShowLeftBannerAd();
    ads->Load_IAD_Ad();
    settle();
    ads->IadShowAd();
    appOpen->LoadAppOpenAd();
    // Pausing and resuming is the moment at which an app-open ad would appear.
    world->sendPause(true);
    world->sendPause(false);
    settle();
    // The views are null and not merely hidden: no banner was created at all.
    EXPECT_FALSE(ads->_LeftBannerView || ads->_RightBannerView || ads->_MediumBanner);
    EXPECT_EQ(log.count("Loading interstitial ad."), 0);
    EXPECT_EQ(log.count("Loading the app open ad."), 0);
    EXPECT_EQ(ad(), nullptr);

    int coins = 0;
    ads->ShowRewardedVideo([&] { coins += 100; });
    closeAd(true);
    // The second request covers the other rewarded kind, so both are shown to ignore the switch.
    ads->ShowRewardedVideo([&] { coins += 100; });
    closeAd(true);
    EXPECT_EQ(coins, 200);
}

TEST_F(AdsTest, NoNetworkSkipsBannersAndInterstitialsButTriesRewarded) {
    services().settings().network = eng::NetworkReachability::NotReachable;
    // Changed network settings only reach the running services through this call, so it follows
    // each change.
    services().applySettings();
    makeAds();
    ads->Load_IAD_Ad();
    ads->Load_IAD_Ad_MainMenu();
    settle();
    EXPECT_FALSE(ads->_LeftBannerView || ads->_RightBannerView || ads->_MediumBanner);
    // One line for each of the two interstitial requests; the skipped banners do not add to this
    // count.
    EXPECT_EQ(log.count(LogLevel::Error, "No internet connection. Cannot load ad."), 2);
    EXPECT_EQ(log.count("Loading interstitial ad."), 0);
    EXPECT_EQ(log.count("Loading rewarded ad."), 1);
    EXPECT_TRUE(
        log.contains("Rewarded ad failed to load an ad with error : Code: 2, Message: Network error"));
    EXPECT_TRUE(log.contains(
        "Rewarded interstitial ad failed to load an ad with error : Code: 2, Message: Network error"));
    EXPECT_TRUE(log.contains("app open ad failed to load an ad with error : Code: 2"));
    EXPECT_TRUE(log.contains("Secondary ad service initialization failed: INTERNAL_ERROR"));

    // Mobile data is enough.
    services().settings().network = eng::NetworkReachability::ViaCarrierDataNetwork;
    services().applySettings();
    ads->Load_IAD_Ad();
    ads->LoadLeftBannerAd();
    settle();
    // The earlier attempts stopped at the network check before this line was logged, so only the
    // new request counts.
    EXPECT_EQ(log.count("Loading interstitial ad."), 1);
    EXPECT_TRUE(ads->LeftBannerReady());
}

TEST_F(AdsTest, MainMenuInterstitialHasNoFallbackAndPlainFailureLines) {
    services().settings().failLoad = {"interstitial"};
    makeAds();
    ads->Load_IAD_Ad_MainMenu();
    settle();
    EXPECT_EQ(
        log.count(LogLevel::Info,
                  "Interstitial ad failed to load an ad with error : Code: 0, Message: Internal error., "
                  "Domain: local.ads"),
        1);
    // Emptied first, so that the journal being empty afterwards proves that the show call sent no
    // request to either service.
    services().clearJournal();
    ads->IadShowAd_MainMenu();
    settle();
    EXPECT_EQ(ad(), nullptr);
    EXPECT_TRUE(services().journal().empty());  // no secondary show
}

TEST_F(AdsTest, SecondaryFailuresAreLogged) {
    makeAds();
    ads->IadShowAd();  // secondary placement shows
    ads->IadShowAd();  // nothing left loaded, and an ad is on screen
    settle();
    EXPECT_TRUE(log.contains("Error showing Ad Unit prod-iad: NOT_READY - "));
    closeAd(true);
    services().settings().failLoad = {"secondary"};
    // Calling the initialisation handler again repeats the secondary loads, now with that service
    // set to fail.
    ads->OnInitializationComplete();
    settle();
    EXPECT_TRUE(log.contains("Error loading Ad Unit: prod-rad - INTERNAL_ERROR - "));
}

TEST_F(AdsTest, LaterCopyOfTheMediationRemovesItself) {
    makeAds();
    // makeAds overwrites both pointers with the second copy, so the originals are kept here for
    // comparison.
    AdsManager* first = ads;
    AppOpenAdController* firstAppOpen = appOpen;
    makeAds();
    EXPECT_EQ(AppOpenAdController::Instance, firstAppOpen);
    EXPECT_EQ(world->findObjectsOfType<AdsManager>(true).size(), 1u);
    EXPECT_EQ(world->findObjectOfType<AdsManager>(), first);
    // The flag is static and shared by both copies; the second one's removal must not reset what
    // the first one loaded.
    EXPECT_TRUE(AdsManager::LeftSmallBannerLoaded);
}
