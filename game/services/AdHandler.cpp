/*
 * Routes ad requests to the mediation's virtual operations. Rewarded requests take turns between
 * two ad kinds, while both interstitial calls meet in openGate, which hands the caller's
 * continuation to the LoadingAds overlay and switches it on. The banner states are static, so they
 * outlive a handler until onDestroy resets them.
 */
#include "game/services/AdHandler.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/services/LoadingAds.h"

AdsStatus AdHandler::smallBannerleftStatus = AdsStatus::NotLoaded;
AdsStatus AdHandler::smallBanneRightstatus = AdsStatus::NotLoaded;
AdsStatus AdHandler::Mediumstatus = AdsStatus::NotLoaded;

void AdHandler::ShowRewardedVideo(RewardAfterAd rewardAfterAd) {
    if (a == 0) {
        if (RAD_CanShowAd())
            RAD_ShowAd(std::move(rewardAfterAd));
        else if (NoAd)
            NoAd->setActive(true);
        // The turn passes even when no ad was ready, so the next request tries the other kind.
        a = 1;
    } else {
        if (IRAD_CanShowAd())
            ShowRewardedInterstitiaiAd(std::move(rewardAfterAd));
        else if (NoAd)
            NoAd->setActive(true);
        a = 0;
    }
}

void AdHandler::ShowInt(AfterLoading afterLoading, bool IsTimeScaled) {
    openGate(std::move(afterLoading), IsTimeScaled, false);
}

void AdHandler::ShowInt_MainMenu(AfterLoading afterLoading, bool IsTimeScaled) {
    openGate(std::move(afterLoading), IsTimeScaled, true);
}

void AdHandler::openGate(AfterLoading afterLoading, bool isTimeScaled, bool mainMenu) {
    eng::GameObject* overlay = Loading.get();
    LoadingAds* gate = overlay ? overlay->getComponent<LoadingAds>() : nullptr;
    if (!gate) {
        // Without the overlay there is no gate to wait behind; the game just continues.
        eng::Log::error("Interstitial skipped: the ad handler has no loading overlay");
        if (afterLoading) afterLoading();
        return;
    }
    // Flags and callback are set before the overlay goes active, so the gate does not start with
    // the values of an earlier request.
    gate->IsTimeScaled = isTimeScaled;
    gate->MainMenuAD = mainMenu;
    LoadingAds::Notify = std::move(afterLoading);
    overlay->setActive(true);
}

void AdHandler::onDestroy() {
    smallBannerleftStatus = AdsStatus::NotLoaded;
    smallBanneRightstatus = AdsStatus::NotLoaded;
    Mediumstatus = AdsStatus::NotLoaded;
}

// The loads come before the shows because AdsManager can show a small banner only once loading has
// created its view.
void AdHandler::LoadStartupAds() {
    Load_IAD_Ad();
    LoadRightBannerAd();
    LoadLeftBannerAd();
    LoadMediumBannerAd();
    ShowRightBannerAd();
    ShowLeftBannerAd();
}
