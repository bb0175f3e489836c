#include "game/services/LoadingAds.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

AdHandler::AfterLoading LoadingAds::Notify;

void LoadingAds::onCreate() {
    // The overlay normally sits under the ad handler's object; take that one when none is set.
    if (!handler) handler = gameObject().getComponentInParent<AdHandler>();
}

void LoadingAds::onEnable() {
    world().time().hold(kClockHold);
    waitThen(Step::Overlay, kOverlaySeconds);
}

void LoadingAds::onDisable() {
    step_ = Step::Idle;
    world().time().release(kClockHold);
}

void LoadingAds::waitThen(Step step, float seconds) {
    step_ = step;
    left_ = seconds;
}

void LoadingAds::onUpdate() {
    if (step_ == Step::Idle) return;
    const eng::Time& time = world().time();
    // The clock is held by this overlay, so scaled time is 0: count real time at the game's
    // own scale instead, and wait while an ad or form holds the clock too.
    if (time.heldBesides(kClockHold)) return;
    left_ -= std::min(time.unscaledDeltaTime(), time.maximumDeltaTime) * time.gameTimeScale();
    if (left_ > 1e-5f) return;
    if (step_ == Step::Overlay)
        ShowInt();
    else if (step_ == Step::Asked)
        ShowNextScreen();
    else
        DisableLoading();
}

void LoadingAds::ShowInt() {
    waitThen(Step::Asked, kCloseSeconds);
    if (AdHandler* h = handler.get()) {
        if (MainMenuAD)
            h->IadShowAd_MainMenu();
        else
            h->IadShowAd();
    }
}

void LoadingAds::ShowNextScreen() {
    if (IsTimeScaled)
        gameObject().setActive(false);
    else
        waitThen(Step::Closing, kCloseSeconds);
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
