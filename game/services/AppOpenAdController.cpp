/*
 * Keeps one app-open ad in stock and shows it when the application resumes. A finished load stores
 * the ad with an expiry time and hooks its events; a resume then checks the flag, the stock and
 * the handler's pacing before showing. Closing the ad, or failing to open it, requests the next
 * one, but within this class nothing makes the first request: a caller of LoadAppOpenAd has to.
 */
#include "game/services/AppOpenAdController.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/sdk/services.h"
#include "game/services/AdsManager.h"
#include "game/services/Status.h"

using eng::Log;
using namespace sdk::primary;

AppOpenAdController* AppOpenAdController::Instance = nullptr;

void AppOpenAdController::onCreate() {
    Instance = this;
}

void AppOpenAdController::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

bool AppOpenAdController::IsAdAvailable() const {
    // The default expiry is the clock's epoch, so nothing counts as available before a load
    // succeeds. An ad loaded at 10:00 passes until just before 14:00.
    return appOpenAd && appOpenAd->canShowAd() && sdk::Services::of(world()).now() < _expireTime;
}

void AppOpenAdController::LoadAppOpenAd() {
    if (!Status::GetAdsStatus(world())) return;
    // The old ad goes before the new request, so IsAdAvailable stays false while loading and after
    // a failed load.
    if (appOpenAd) {
        appOpenAd->destroy();
        appOpenAd.reset();
    }
    Log::info("Loading the app open ad.");
    eng::Ref<AppOpenAdController> self(this);
    AppOpenAd::load(
        world(), _adUnitId, AdRequest{}, [self](std::shared_ptr<AppOpenAd> ad, const LoadAdError* error) {
            if (!self) return;
            if (!ad || error) {
                Log::error("app open ad failed to load an ad with error : " +
                           (error ? error->toString() : std::string()));
                return;
            }
            Log::info("App open ad loaded with response : " + ads_text::response(ad->getResponseInfo()));
            // The lifetime counts from the load's completion, not from its request.
            self->_expireTime = sdk::Services::of(self->world()).now() + kLifetime;
            self->appOpenAd = ad;
            self->RegisterEventHandlers(ad);
        });
}

void AppOpenAdController::RegisterEventHandlers(const std::shared_ptr<AppOpenAd>& ad) {
    eng::Ref<AppOpenAdController> self(this);
    ad->onAdPaid.addListener([](const AdValue& v) { Log::info(ads_text::paid("App open ad", v)); });
    ad->onAdImpressionRecorded.addListener([] { Log::info("App open ad recorded an impression."); });
    ad->onAdClicked.addListener([] { Log::info("App open ad was clicked."); });
    ad->onAdFullScreenContentOpened.addListener([self] {
        Log::info("App open ad full screen content opened.");
        if (self)
            if (auto* h = self->handler.get()) h->CoverOpened("ad");
    });
    ad->onAdFullScreenContentClosed.addListener([self] {
        if (self) {
            if (auto* h = self->handler.get()) h->CoverClosed("ad");
            self->LoadAppOpenAd();
            if (auto* h = self->handler.get()) {
                h->ShowLeftBannerAd();
                h->ShowRightBannerAd();
            }
        }
        Log::info("App open ad full screen content closed.");
    });
    ad->onAdFullScreenContentFailed.addListener([self](const AdError& e) {
        Log::error("App open ad failed to open full screen content with error : " + e.toString());
        if (self) self->LoadAppOpenAd();
    });
}

void AppOpenAdController::ShowAppOpenAd() {
    if (!Status::GetAdsStatus(world())) return;
    // Expiry is not tested here; the resume path asks IsAdAvailable first.
    if (!appOpenAd || !appOpenAd->canShowAd()) {
        Log::error("App open ad is not ready yet.");
        return;
    }
    if (auto* h = handler.get()) {
        h->HideLeftBanner();
        h->HideRightBanner();
    }
    Log::info("Showing app open ad.");
    appOpenAd->show();
}

void AppOpenAdController::onApplicationPause(bool paused) {
    if (paused) return;
    // AdShowing is used up by one resume: set before the game leaves the foreground, it suppresses
    // the ad on return, and the following resume may show one again.
    bool wasShowing = AdShowing;
    AdShowing = false;
    if (wasShowing) return;
    if (!IsAdAvailable()) return;
    // The pacing of the game's own ads holds for this one too: never straight after another.
    if (AdHandler* h = handler.get(); h && !h->MayShowFullScreen("app open ad")) return;
    ShowAppOpenAd();
}
