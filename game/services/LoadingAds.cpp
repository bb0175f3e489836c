#include "game/services/LoadingAds.h"

#include "engine/core/game_object.h"

AdHandler::AfterLoading LoadingAds::Notify;

void LoadingAds::onCreate() {
    // The overlay normally sits under the ad handler's object; take that one when none is set.
    if (!handler) handler = gameObject().getComponentInParent<AdHandler>();
}

void LoadingAds::onEnable() {
    invoke(&LoadingAds::ShowInt, kOverlaySeconds);
}

void LoadingAds::ShowInt() {
    if (AdHandler* h = handler.get()) {
        if (MainMenuAD)
            h->IadShowAd_MainMenu();
        else
            h->IadShowAd();
    }
    invoke(&LoadingAds::ShowNextScreen, kCloseSeconds);
}

void LoadingAds::ShowNextScreen() {
    if (IsTimeScaled)
        gameObject().setActive(false);
    else
        invoke(&LoadingAds::DisableLoading, kCloseSeconds);
    if (Notify) {
        // A copy: the callback may open the gate again and replace Notify.
        auto notify = Notify;
        notify();
    }
}

void LoadingAds::DisableLoading() {
    gameObject().setActive(false);
}

void LoadingAds::onDestroy() {
    Notify = nullptr;
}
