/*
 * Drives three banners through the primary ad SDK. onCreate keeps one instance alive across scenes
 * and picks the ad unit ids, onStart initializes the SDK, and its callback starts the first loads.
 * Each banner follows the same path: Load checks its guards, Create replaces the old view and
 * attaches listeners, and the listeners record the result in static flags that the next Load
 * reads. Show works only after initialization and with a view present, while Hide needs just the
 * view.
 */
#include "game/services/AdsManager.h"

#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/services/AppOpenAdController.h"
#include "game/services/Status.h"

using eng::Log;
using namespace sdk::primary;

// Static, so they outlive the component; without the reset in onDestroy a later instance would
// take its banners for loaded and skip loading them.
bool AdsManager::LeftSmallBannerLoaded = false;
bool AdsManager::RightSmallBannerLoaded = false;
bool AdsManager::isMediumBannerLoaded = false;
AdHandler::RewardAfterAd AdsManager::NotifyReward;

namespace ads_text {

std::string response(const ResponseInfo* info) {
    return info ? info->toString() : std::string();
}

std::string amount(double value) {
    char buf[64];
    // Whole values below 1e15 print without an exponent, so 1000000 stays 1000000 where %g would
    // give 1e+06; 2.5 prints as 2.5.
    if (std::floor(value) == value && std::fabs(value) < 1e15)
        std::snprintf(buf, sizeof buf, "%.0f", value);
    else
        std::snprintf(buf, sizeof buf, "%g", value);
    return buf;
}

std::string paid(const char* prefix, const AdValue& value) {
    return std::string(prefix) + " paid " + std::to_string(value.value) + " " + value.currencyCode + ".";
}

}  // namespace ads_text

// ---------------------------------------------------------------- start-up

void AdsManager::onCreate() {
    // A second copy (the boot scene entered again) would double every banner and request.
    for (auto* other : world().findObjectsOfType<AdsManager>(true))
        if (other != this && !other->duplicate_) {
            // Set before destroyNow because onDestroy tests it and must leave the static flags,
            // which belong to the surviving instance, untouched. The search above also skips
            // copies already marked.
            duplicate_ = true;
            world().destroyNow(&gameObject());
            return;
        }
    world().dontDestroyOnLoad(&gameObject());
    // Chosen here, before onStart, because banner views take their unit id at construction.
    AD_IDS = TestModeAds ? AD_ID_TestAD : AD_ID;
}

void AdsManager::onStart() {
    eng::Ref<AdsManager> self(this);
    // Set before initialize so that the event listeners, which write plain static flags without
    // locking, run on the main thread.
    MobileAds::setRaiseAdEventsOnMainThread(world(), true);
    // The callback may come after this object is gone, so it tests the reference before use.
    MobileAds::initialize(world(), [self](const InitializationStatus&) {
        if (self) self->OnPrimaryInitialized();
    });
    InitializeAds();
    // These two calls return at once unless initialization has already finished and the views
    // exist.
    ShowLeftBannerAd();
    ShowRightBannerAd();
}

void AdsManager::onDestroy() {
    if (duplicate_) return;
    AdHandler::onDestroy();
    LeftSmallBannerLoaded = RightSmallBannerLoaded = isMediumBannerLoaded = false;
    NotifyReward = nullptr;
    for (auto* view : {_LeftBannerView.get(), _RightBannerView.get(), _MediumBanner.get()})
        if (view) view->destroy();
}

void AdsManager::OnPrimaryInitialized() {
    isPrimaryInitialized = true;
    LoadRightBannerAd();
    LoadMediumBannerAd();
    LoadLeftBannerAd();
    LoadRewardedInterstitial();
    RAD_Load_Ad();
    if (AppOpenAdController::Instance) AppOpenAdController::Instance->LoadAppOpenAd();
}

bool AdsManager::Online() const {
    auto r = world().app().internetReachability;
    return r == eng::NetworkReachability::ViaCarrierDataNetwork ||
           r == eng::NetworkReachability::ViaLocalAreaNetwork;
}

void AdsManager::SetAppOpenAdShowing() {
    if (AppOpenAdController::Instance) AppOpenAdController::Instance->AdShowing = true;
}

// ---------------------------------------------------------------- left banner

void AdsManager::LoadLeftBannerAd() {
    // Once a banner is loaded, further calls keep its view instead of requesting another. After a
    // failure the flag is false and the status NoInventory, so the next call tries again.
    if (!Status::GetAdsStatus(world()) || LeftSmallBannerLoaded ||
        smallBannerleftStatus == AdsStatus::Loading || !Online())
        return;
    CreateLeftBannerView();
    _LeftBannerView->loadAd(AdRequest{});
    // Keeps the banner off the screen until ShowLeftBannerAd is called.
    _LeftBannerView->hide();
    Log::info("Load Left banner.");
}

void AdsManager::CreateLeftBannerView() {
    // A retry finds the earlier view still here; it is destroyed first so that two banners do not
    // share one corner.
    if (_LeftBannerView) DestroyAd();
    _LeftBannerView = std::make_shared<BannerView>(world(), AD_IDS.PRIMARY_SB_Left_ID, AdSize::Banner(),
                                                   AdPosition::TopLeft);
    LeftBannersEvents();
}

void AdsManager::DestroyAd() {
    if (!_LeftBannerView) return;
    Log::info("Destroying banner ad.");
    // destroy ends the banner itself; reset empties the pointer, which makes later Show and Hide
    // calls return early.
    _LeftBannerView->destroy();
    _LeftBannerView.reset();
}

void AdsManager::LeftBannersEvents() {
    // A raw pointer, because a shared_ptr held by the view's own listener would form a cycle and
    // keep the view from being freed.
    BannerView* view = _LeftBannerView.get();
    view->onBannerAdLoaded.addListener([view] {
        Log::info("Left Banner view loaded an ad with response : " +
                  ads_text::response(view->getResponseInfo()));
        smallBannerleftStatus = AdsStatus::Loaded;
        LeftSmallBannerLoaded = true;
    });
    view->onBannerAdLoadFailed.addListener([](const LoadAdError& error) {
        Log::info("Left Banner view failed to load an ad with error : " + error.toString());
        smallBannerleftStatus = AdsStatus::NoInventory;
        LeftSmallBannerLoaded = false;
    });
}

void AdsManager::ShowLeftBannerAd() {
    if (!Status::GetAdsStatus(world()) || !isPrimaryInitialized || !_LeftBannerView) return;
    _LeftBannerView->hide();
    _LeftBannerView->show();
    _LeftBannerView->setPosition(AdPosition::TopLeft);
}

// Does not ask Status, so a banner already on screen can still be hidden once GetAdsStatus returns
// false.
void AdsManager::HideLeftBanner() {
    if (!_LeftBannerView) return;
    _LeftBannerView->hide();
    Log::info("Hide Left banner.");
}

// ---------------------------------------------------------------- right banner

void AdsManager::LoadRightBannerAd() {
    // Tests the right banner's own flag and status, so a failure on one side does not hold back
    // the other.
    if (!Status::GetAdsStatus(world()) || RightSmallBannerLoaded ||
        smallBanneRightstatus == AdsStatus::Loading || !Online())
        return;
    CreateRightBannerView();
    _RightBannerView->loadAd(AdRequest{});
    _RightBannerView->hide();
    Log::info("Load  Right banner view.");
}

void AdsManager::CreateRightBannerView() {
    if (_RightBannerView) DestroyRightBannerAd();
    Log::info("Create  Load banner view.");
    _RightBannerView = std::make_shared<BannerView>(world(), AD_IDS.PRIMARY_SB_RIGHT_ID, AdSize::Banner(),
                                                    AdPosition::TopRight);
    RightBannersEvents();
}

void AdsManager::DestroyRightBannerAd() {
    if (!_RightBannerView) return;
    Log::info("Destroying banner ad.");
    _RightBannerView->destroy();
    _RightBannerView.reset();
}

void AdsManager::RightBannersEvents() {
    BannerView* view = _RightBannerView.get();
    view->onBannerAdLoaded.addListener([view] {
        Log::info("Rigt Banner view loaded an ad with response : " +
                  ads_text::response(view->getResponseInfo()));
        smallBanneRightstatus = AdsStatus::Loaded;
        RightSmallBannerLoaded = true;
    });
    view->onBannerAdLoadFailed.addListener([](const LoadAdError& error) {
        Log::info("Right Banner view failed to load an ad with error : " + error.toString());
        smallBanneRightstatus = AdsStatus::NoInventory;
        RightSmallBannerLoaded = false;
    });
}

void AdsManager::ShowRightBannerAd() {
    // Before initialization, or before a load has built the view, the call does nothing and is not
    // remembered for later.
    if (!Status::GetAdsStatus(world()) || !isPrimaryInitialized || !_RightBannerView) return;
    Log::info("Showing  Right banner view.");
    _RightBannerView->hide();
    _RightBannerView->show();
    _RightBannerView->setPosition(AdPosition::TopRight);
}

void AdsManager::HideRightBanner() {
    if (!_RightBannerView) return;
    _RightBannerView->hide();
    Log::info("Hide  Right banner view.");
}

// ---------------------------------------------------------------- medium banner

void AdsManager::LoadMediumBannerAd() {
    if (!Status::GetAdsStatus(world()) || isMediumBannerLoaded || Mediumstatus == AdsStatus::Loading ||
        !Online())
        return;
    CreateMediumBannerView();
    // No hide follows here, unlike for the small banners; the loaded listener does it.
    _MediumBanner->loadAd(AdRequest{});
}

void AdsManager::CreateMediumBannerView() {
    if (_MediumBanner) DestroyMediumBannerAd();
    _MediumBanner = std::make_shared<BannerView>(world(), AD_IDS.PRIMARY_MB_ID, AdSize::MediumRectangle(),
                                                 AdPosition::BottomLeft);
    MediumBannersEvents();
}

void AdsManager::DestroyMediumBannerAd() {
    if (!_MediumBanner) return;
    Log::info("Destroying banner ad.");
    _MediumBanner->destroy();
    _MediumBanner.reset();
}

void AdsManager::MediumBannersEvents() {
    BannerView* view = _MediumBanner.get();
    view->onBannerAdLoaded.addListener([view] {
        Log::info("Banner view loaded an ad with response : " + ads_text::response(view->getResponseInfo()));
        Mediumstatus = AdsStatus::Loaded;
        isMediumBannerLoaded = true;
        // Keeps the finished banner hidden until it is asked for. This also undoes a
        // ShowMediumBannerAd made while the load was running, so the show has to come after it.
        view->hide();
    });
    view->onBannerAdLoadFailed.addListener([](const LoadAdError& error) {
        Log::error("Banner view failed to load an ad with error : " + error.toString());
        Mediumstatus = AdsStatus::NoInventory;
        isMediumBannerLoaded = false;
    });
}

void AdsManager::ShowMediumBannerAd() {
    if (!Status::GetAdsStatus(world()) || !isPrimaryInitialized || !_MediumBanner) return;
    Log::info("Showing banner view.");
    _MediumBanner->hide();
    _MediumBanner->show();
    _MediumBanner->setPosition(AdPosition::BottomLeft);
}

// Works whatever the ad status or initialization state, and does nothing before the first load has
// built a view.
void AdsManager::HideMediunBanner() {
    if (_MediumBanner) _MediumBanner->hide();
}
