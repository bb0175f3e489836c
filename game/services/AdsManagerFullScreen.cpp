// The mediation's full-screen ads: both interstitials, the rewarded and the rewarded-
// interstitial ad, and the secondary service's listeners.
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/services/AdsManager.h"
#include "game/services/AppOpenAdController.h"
#include "game/services/Status.h"

using eng::Log;
using namespace sdk::primary;
namespace secondary = sdk::secondary;

// ---------------------------------------------------------------- ordinary interstitial

void AdsManager::Load_IAD_Ad() {
    // Returning here leaves an ad loaded earlier in place, since the old one is destroyed only
    // once the checks have passed.
    if (!Status::GetAdsStatus(world()) || !isPrimaryInitialized) return;
    if (!Online()) {
        Log::error("No internet connection. Cannot load ad.");
        return;
    }
    // One ad is held at a time. Until the callback stores the new one the pointer is empty, and
    // IadShowAd turns to the secondary service.
    IAD_DestroyAd();
    Log::info("Loading interstitial ad.");
    // The answer may come after this component is gone, so the callback holds a Ref and tests it
    // before touching any member.
    eng::Ref<AdsManager> self(this);
    InterstitialAd::load(
        world(), AD_IDS.PRIMARY_IAD_ID, AdRequest{},
        [self](std::shared_ptr<InterstitialAd> ad, const LoadAdError* error) {
            if (!self) return;
            if (error) {
                Log::error("Interstitial ad failed to load an ad with error : " + error->toString());
                return;
            }
            if (!ad) {
                Log::error("Unexpected error: Interstitial load event fired with null ad and null error.");
                return;
            }
            Log::info("Interstitial ad loaded with response : " + ads_text::response(ad->getResponseInfo()));
            // Stored only after both checks, so a failed load leaves the pointer empty. The
            // handlers go on now, before anything can show the ad.
            self->_interstitialAd = ad;
            self->IADRegisterEventHandlers(ad);
        });
}

void AdsManager::IAD_DestroyAd() {
    if (!_interstitialAd) return;
    Log::info("Destroying interstitial ad.");
    _interstitialAd->destroy();
    // The empty pointer makes a second call a no-op and tells IadShowAd that no primary ad is
    // held.
    _interstitialAd.reset();
}

void AdsManager::IadShowAd() {
    if (!Status::GetAdsStatus(world()) || !isPrimaryInitialized) return;
    // Holding an ad is not enough, as it may no longer be showable; either case leads to the
    // secondary placement.
    if (_interstitialAd && _interstitialAd->canShowAd()) {
        Log::info("Showing interstitial ad.");
        // The mark is set before the show call, so it is already there when the ad takes the
        // screen.
        SetAppOpenAdShowing();
        _interstitialAd->show();
    } else {
        // The partner's ad takes the game to the background just as ours do; coming back
        // from it is not a reason for an app-open ad.
        SetAppOpenAdShowing();
        secondary::Advertisement::show(world(), AD_IDS.Secondary_IAD_ID, this);
    }
}

void AdsManager::IADRegisterEventHandlers(const std::shared_ptr<InterstitialAd>& ad) {
    // These handlers live on the ad and can fire after the manager is gone, so the ones that need
    // it go through a Ref.
    eng::Ref<AdsManager> self(this);
    ad->onAdPaid.addListener([](const AdValue& v) { Log::info(ads_text::paid("Interstitial ad", v)); });
    ad->onAdImpressionRecorded.addListener([] { Log::info("Interstitial ad recorded an impression."); });
    ad->onAdClicked.addListener([] { Log::info("Interstitial ad was clicked."); });
    ad->onAdFullScreenContentOpened.addListener([self] {
        Log::info("Interstitial ad full screen content opened.");
        if (self) self->CoverOpened("ad");
    });
    ad->onAdFullScreenContentClosed.addListener([self] {
        Log::info("Interstitial ad full screen content closed.");
        if (!self) return;
        // The cover closes first, so the reward runs with this ad's hold already off the clock.
        // The load comes last because it destroys the ad that has just closed and fetches the
        // next.
        self->CoverClosed("ad");
        self->GrantStandInReward();
        self->Load_IAD_Ad();
    });
    ad->onAdFullScreenContentFailed.addListener([self](const AdError& e) {
        Log::error("Interstitial ad failed to open full screen content with error : " + e.toString());
        // The opened event is what takes the hold, so a failed opening has no cover to release;
        // only a waiting reward request needs an answer.
        if (self) self->StandInFailed();
    });
}

void AdsManager::RewardedFailedToOpen() {
    // The player asked for a video; say that none can play rather than nothing at all.
    if (NoAd) NoAd->setActive(true);
}

void AdsManager::StandInFailed() {
    // For an ordinary interstitial the flag is false and its failure stays silent to the player.
    if (!RewardBaseIAD) return;
    // Cleared so that the close of a later, ordinary interstitial does not pay out this failed
    // request.
    RewardBaseIAD = false;
    RewardedFailedToOpen();
}

void AdsManager::GrantStandInReward() {
    // Called after every ordinary interstitial's close; only one that stood in for a rewarded ad
    // gets past this line.
    if (!RewardBaseIAD) return;
    // Cleared before the reward runs: the reward may ask for another video that sets the flag
    // again, and clearing it afterwards would lose that request's reward.
    RewardBaseIAD = false;
    if (NotifyReward) {
        auto reward = NotifyReward;  // the reward may start another request
        reward();
    }
}

// ---------------------------------------------------------------- main-menu interstitial

void AdsManager::Load_IAD_Ad_MainMenu() {
    if (!Status::GetAdsStatus(world()) || !isPrimaryInitialized) return;
    if (!Online()) {
        Log::error("No internet connection. Cannot load ad.");
        return;
    }
    // The menu ad has its own identifier and pointer, so replacing it leaves the ordinary
    // interstitial loaded.
    IAD_DestroyAd_MainMenu();
    Log::info("Loading interstitial ad.");
    eng::Ref<AdsManager> self(this);
    InterstitialAd::load(
        world(), AD_IDS.PRIMARY_IAD_ID_MainMenu, AdRequest{},
        [self](std::shared_ptr<InterstitialAd> ad, const LoadAdError* error) {
            if (!self) return;
            if (error) {
                Log::info("Interstitial ad failed to load an ad with error : " + error->toString());
                return;
            }
            if (!ad) {
                Log::info("Unexpected error: Interstitial load event fired with null ad and null error.");
                return;
            }
            Log::info("Interstitial ad loaded with response : " + ads_text::response(ad->getResponseInfo()));
            self->_interstitialAd_MainMenu = ad;
            self->IADRegisterEventHandlers_MainMenu(ad);
        });
}

void AdsManager::IAD_DestroyAd_MainMenu() {
    if (!_interstitialAd_MainMenu) return;
    Log::info("Destroying interstitial ad.");
    _interstitialAd_MainMenu->destroy();
    _interstitialAd_MainMenu.reset();
}

void AdsManager::IadShowAd_MainMenu() {
    if (!Status::GetAdsStatus(world()) || !isPrimaryInitialized) return;
    // Unlike IadShowAd there is no secondary placement to fall back on: with no ad ready, nothing
    // shows.
    if (_interstitialAd_MainMenu && _interstitialAd_MainMenu->canShowAd()) {
        Log::info("Showing interstitial ad.");
        SetAppOpenAdShowing();
        _interstitialAd_MainMenu->show();
    }
}

void AdsManager::IADRegisterEventHandlers_MainMenu(const std::shared_ptr<InterstitialAd>& ad) {
    eng::Ref<AdsManager> self(this);
    ad->onAdPaid.addListener([](const AdValue& v) { Log::info(ads_text::paid("Interstitial ad", v)); });
    ad->onAdImpressionRecorded.addListener([] { Log::info("Interstitial ad recorded an impression."); });
    ad->onAdClicked.addListener([] { Log::info("Interstitial ad was clicked."); });
    ad->onAdFullScreenContentOpened.addListener([self] {
        Log::info("Interstitial ad full screen content opened.");
        if (self) self->CoverOpened("ad");
    });
    ad->onAdFullScreenContentClosed.addListener([self] {
        Log::info("Interstitial ad full screen content closed.");
        if (!self) return;
        self->CoverClosed("ad");
        self->Load_IAD_Ad_MainMenu();
    });
    ad->onAdFullScreenContentFailed.addListener([](const AdError& e) {
        Log::error("Interstitial ad failed to open full screen content with error : " + e.toString());
    });
}

// ---------------------------------------------------------------- rewarded ad

void AdsManager::RAD_Load_Ad() {
    // From here until the callback stores a new ad RAD_CanShowAd answers false, and a rewarded
    // request whose turn falls on this kind gets the NoAd notice.
    RAD_DestroyAd();
    Log::info("Loading rewarded ad.");
    eng::Ref<AdsManager> self(this);
    RewardedAd::load(
        world(), AD_IDS.PRIMARY_RAD_ID, AdRequest{},
        [self](std::shared_ptr<RewardedAd> ad, const LoadAdError* error) {
            // Same guard as in the interstitial load: the manager may be gone by the time the
            // service answers.
            if (!self) return;
            if (error) {
                Log::error("Rewarded ad failed to load an ad with error : " + error->toString());
                return;
            }
            if (!ad) {
                Log::error("Unexpected error: Rewarded load event fired with null ad and null error.");
                return;
            }
            Log::info("Rewarded ad loaded with response : " + ads_text::response(ad->getResponseInfo()));
            self->_rewardedAd = ad;
            self->RAD_RegisterEventHandlers(ad);
        });
}

void AdsManager::RAD_DestroyAd() {
    if (!_rewardedAd) return;
    Log::info("Destroying rewarded ad.");
    _rewardedAd->destroy();
    _rewardedAd.reset();
}

bool AdsManager::RAD_CanShowAd() {
    return _rewardedAd && _rewardedAd->canShowAd();
}

void AdsManager::RAD_ShowAd(RewardAfterAd rewardAfterAd) {
    NotifyReward = std::move(rewardAfterAd);
    if (_rewardedAd && _rewardedAd->canShowAd()) {
        SetAppOpenAdShowing();
        Log::info("Showing rewarded ad.");
        // The reward is paid in this callback and not in the close handler, so closing the ad by
        // itself grants nothing. The lambda captures nothing and reads the static NotifyReward, so
        // it does not depend on the manager still existing.
        _rewardedAd->show([](const Reward& reward) {
            Log::info("Rewarded ad granted a reward: " + ads_text::amount(reward.amount) + " " + reward.type);
            if (NotifyReward) {
                // The reward may request another video, which assigns NotifyReward. Running a copy
                // keeps the function alive while it executes.
                auto notify = NotifyReward;
                notify();
            }
        });
    } else {
        // Set before the show call, because its outcome is judged by this flag: a close pays
        // NotifyReward through GrantStandInReward, a failure raises the notice through
        // StandInFailed.
        RewardBaseIAD = true;
        IadShowAd();
    }
}

void AdsManager::RAD_RegisterEventHandlers(const std::shared_ptr<RewardedAd>& ad) {
    eng::Ref<AdsManager> self(this);
    ad->onAdPaid.addListener([](const AdValue& v) { Log::info(ads_text::paid("Rewarded ad", v)); });
    ad->onAdImpressionRecorded.addListener([] { Log::info("Rewarded ad recorded an impression."); });
    ad->onAdClicked.addListener([] { Log::info("Rewarded ad was clicked."); });
    ad->onAdFullScreenContentOpened.addListener([self] {
        Log::info("Rewarded ad full screen content opened.");
        if (self) self->CoverOpened("ad");
    });
    ad->onAdFullScreenContentClosed.addListener([self] {
        Log::info("Rewarded ad full screen content closed.");
        if (!self) return;
        // Releases the clock, then replaces the used ad so that the next turn of this kind has
        // one.
        self->CoverClosed("ad");
        self->RAD_Load_Ad();
    });
    ad->onAdFullScreenContentFailed.addListener([self](const AdError& e) {
        Log::error("Rewarded ad failed to open full screen content with error : " + e.toString());
        if (self) self->RewardedFailedToOpen();
    });
}

// ---------------------------------------------------------------- rewarded interstitial

void AdsManager::LoadRewardedInterstitial() {
    // Works as RAD_Load_Ad does, for the other rewarded kind: the old ad goes first and
    // IRAD_CanShowAd answers false until the new one is stored.
    DestroyRewardedInterstitiaAd();
    Log::info("Loading rewarded interstitial ad.");
    eng::Ref<AdsManager> self(this);
    RewardedInterstitialAd::load(
        world(), AD_IDS.PRIMARY_IRAD_ID, AdRequest{},
        [self](std::shared_ptr<RewardedInterstitialAd> ad, const LoadAdError* error) {
            if (!self) return;
            if (error) {
                Log::error("Rewarded interstitial ad failed to load an ad with error : " + error->toString());
                return;
            }
            if (!ad) {
                Log::error(
                    "Unexpected error: Rewarded interstitial load event fired with null ad and null error.");
                return;
            }
            Log::info("Rewarded interstitial ad loaded with response : " +
                      ads_text::response(ad->getResponseInfo()));
            self->_rewardedInterstitialAd = ad;
            // Each loaded ad is a new object, so its handlers have to be attached every time.
            self->RewardedInterstialRegisterEventHandlers(ad);
        });
}

void AdsManager::DestroyRewardedInterstitiaAd() {
    if (!_rewardedInterstitialAd) return;
    Log::info("Destroying rewarded interstitial ad.");
    _rewardedInterstitialAd->destroy();
    _rewardedInterstitialAd.reset();
}

bool AdsManager::IRAD_CanShowAd() {
    return _rewardedInterstitialAd && _rewardedInterstitialAd->canShowAd();
}

void AdsManager::ShowRewardedInterstitiaiAd(RewardAfterAd rewardAfterAd) {
    SetAppOpenAdShowing();
    NotifyReward = std::move(rewardAfterAd);
    if (_rewardedInterstitialAd && _rewardedInterstitialAd->canShowAd()) {
        _rewardedInterstitialAd->show([](const Reward& reward) {
            Log::info("Rewarded interstitial ad rewarded : " + ads_text::amount(reward.amount));
            if (NotifyReward) {
                // A copy for the same reason as in RAD_ShowAd: the reward may replace NotifyReward
                // while it runs.
                auto notify = NotifyReward;
                notify();
            }
        });
    } else {
        // From here on the interstitial's own events decide whether the reward is paid, as in
        // RAD_ShowAd.
        RewardBaseIAD = true;
        IadShowAd();
    }
}

void AdsManager::RewardedInterstialRegisterEventHandlers(const std::shared_ptr<RewardedInterstitialAd>& ad) {
    eng::Ref<AdsManager> self(this);
    ad->onAdPaid.addListener(
        [](const AdValue& v) { Log::info(ads_text::paid("Rewarded interstitial ad", v)); });
    ad->onAdImpressionRecorded.addListener(
        [] { Log::info("Rewarded interstitial ad recorded an impression."); });
    ad->onAdClicked.addListener([] { Log::info("Rewarded interstitial ad was clicked."); });
    ad->onAdFullScreenContentOpened.addListener([self] {
        Log::info("Rewarded interstitial ad full screen content opened.");
        if (self) self->CoverOpened("ad");
    });
    ad->onAdFullScreenContentClosed.addListener([self] {
        Log::info("Rewarded interstitial ad full screen content closed.");
        if (!self) return;
        // The reward has its own callback in ShowRewardedInterstitiaiAd, so closing only frees the
        // clock and loads the next ad.
        self->CoverClosed("ad");
        self->LoadRewardedInterstitial();
    });
    ad->onAdFullScreenContentFailed.addListener([self](const AdError& e) {
        Log::error("Rewarded interstitial ad failed to open full screen content with error : " +
                   e.toString());
        if (self) self->RewardedFailedToOpen();
    });
}

// ---------------------------------------------------------------- secondary service

void AdsManager::InitializeAds() {
    // The answer comes to OnInitializationComplete or OnInitializationFailed, since this object is
    // also the listener.
    secondary::Advertisement::initialize(world(), AD_IDS.SecondaryGameID, TestModeAds, this);
}

void AdsManager::OnInitializationComplete() {
    // Both placements are first requested here, once the service reports that it is ready.
    secondary::Advertisement::load(world(), AD_IDS.Secondary_RAD_ID, this);
    secondary::Advertisement::load(world(), AD_IDS.Secondary_IAD_ID, this);
}

void AdsManager::OnInitializationFailed(secondary::InitializationError error, const std::string& message) {
    Log::info("Secondary ad service initialization failed: " + secondary::toString(error) + " - " + message);
}

// No ready flag is kept for the secondary placements; IadShowAd simply asks for a show and a
// failure comes back as an event.
void AdsManager::OnSecondaryAdLoaded(const std::string&) {}

void AdsManager::OnSecondaryFailedToLoad(const std::string& placementId, secondary::LoadError error,
                                         const std::string& message) {
    Log::info("Error loading Ad Unit: " + placementId + " - " + secondary::toString(error) + " - " + message);
}

void AdsManager::OnSecondaryShowFailure(const std::string& placementId, secondary::ShowError error,
                                        const std::string& message) {
    Log::info("Error showing Ad Unit " + placementId + ": " + secondary::toString(error) + " - " + message);
    if (placementId == AD_IDS.Secondary_IAD_ID) StandInFailed();
}

void AdsManager::OnSecondaryShowStart(const std::string&) {
    // Uses the same cover name as the primary ads, so the pause, the result count and the gap
    // treat both services alike.
    CoverOpened("ad");
}
void AdsManager::OnSecondaryShowClick(const std::string&) {}

void AdsManager::OnSecondaryShowComplete(const std::string& placementId,
                                         secondary::ShowCompletionState completionState) {
    // Comes before any reward, as with the primary ads, so the game's clock is released by the
    // time the reward runs.
    CoverClosed("ad");
    if (placementId == AD_IDS.Secondary_IAD_ID) {
        GrantStandInReward();
        // A finished show is followed by a new load, so the placement can stand in again.
        secondary::Advertisement::load(world(), AD_IDS.Secondary_IAD_ID, this);
        Log::info("Ad_completed");
    } else if (placementId == AD_IDS.Secondary_RAD_ID &&
               completionState == secondary::ShowCompletionState::Completed) {
        Log::info("Secondary rewarded ad completed.");
        if (NotifyReward) {
            auto notify = NotifyReward;
            notify();
        }
        Log::info("Ad_completed");
        secondary::Advertisement::load(world(), AD_IDS.Secondary_RAD_ID, this);
    }
}
