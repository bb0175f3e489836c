#pragma once
// The primary ad service, local: banner views and four kinds of full-screen ads. Every load
// answers after the configured latency, every event is delivered from the frame pump on the
// main thread, and a full-screen ad is an AdPlayer overlay that the player watches or closes.
// Ads and banner views are held in shared_ptr (they answer through weak handles, so a view or
// an ad dropped by the game simply gets no more events).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace eng {
class World;
class GameObject;
}  // namespace eng

namespace sdk::primary {

// The published test units: they always serve clearly marked test ads.
inline constexpr const char* kTestAppId = "local-test-app";
inline constexpr const char* kTestBannerUnit = "local-test/banner";
inline constexpr const char* kTestMediumRectangleUnit = "local-test/medium-rectangle";
inline constexpr const char* kTestInterstitialUnit = "local-test/interstitial";
inline constexpr const char* kTestRewardedUnit = "local-test/rewarded";
inline constexpr const char* kTestRewardedInterstitialUnit = "local-test/rewarded-interstitial";
inline constexpr const char* kTestAppOpenUnit = "local-test/app-open";

struct AdRequest {};

struct AdError {
    int code = 0;
    std::string message;
    std::string domain = "local.ads";
    std::string toString() const;
};
using LoadAdError = AdError;

struct ResponseInfo {
    std::string responseId;
    std::string adapter = "local";
    std::string toString() const;
};

struct AdValue {
    int64_t value = 0;  // micros of the currency
    std::string currencyCode;
};

struct Reward {
    double amount = 1;
    std::string type = "Reward";
};

struct AdSize {
    int width = 320, height = 50;
    static AdSize Banner() { return {320, 50}; }
    static AdSize MediumRectangle() { return {300, 250}; }
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct InitializationStatus {
    bool ready = true;
};

class MobileAds {
  public:
    // The local service always delivers on the main thread; the switch is kept for callers
    // that state their wish before initialising.
    static void setRaiseAdEventsOnMainThread(eng::World& world, bool onMainThread);
    static void initialize(eng::World& world, std::function<void(const InitializationStatus&)> done);
};

class BannerView : public std::enable_shared_from_this<BannerView> {
  public:
    BannerView(eng::World& world, std::string adUnitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void loadAd(const AdRequest& request);
    void show();
    void hide();
    void setPosition(AdPosition position);
    void destroy();
    const ResponseInfo* getResponseInfo() const { return loaded_ ? &response_ : nullptr; }

    eng::Event<> onBannerAdLoaded;
    eng::Event<const LoadAdError&> onBannerAdLoadFailed;
    eng::Event<const AdValue&> onAdPaid;
    eng::Event<> onAdImpressionRecorded;
    eng::Event<> onAdClicked;

    // What the player sees: a loaded, shown, not destroyed banner.
    bool isVisible() const { return loaded_ && shown_ && !destroyed_; }
    bool isLoaded() const { return loaded_; }
    bool isDestroyed() const { return destroyed_; }
    AdPosition position() const { return position_; }
    AdSize size() const { return size_; }
    const std::string& adUnitId() const { return unit_; }
    eng::GameObject* visual() const { return visual_.get(); }

  private:
    void refreshVisual();
    eng::World& world_;
    std::string unit_;
    AdSize size_;
    AdPosition position_;
    bool shown_ = true;  // a banner shows as soon as it loads unless hidden
    bool loaded_ = false;
    bool destroyed_ = false;
    bool impressionSent_ = false;
    ResponseInfo response_;
    eng::Ref<eng::GameObject> visual_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Screen pixels down from the top edge that shown banners cover (0 when none shows): the
// interface below them keeps clear of that band.
float topBannerCover(eng::World& world, float screenWidth, float screenHeight);

// The common part of the full-screen kinds.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
  public:
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    // Loaded, not yet shown and not destroyed.
    bool canShowAd() const { return !shown_ && !destroyed_; }
    void destroy() { destroyed_ = true; }
    const ResponseInfo* getResponseInfo() const { return &response_; }
    const std::string& adUnitId() const { return unit_; }

    eng::Event<const AdValue&> onAdPaid;
    eng::Event<> onAdImpressionRecorded;
    eng::Event<> onAdClicked;
    eng::Event<> onAdFullScreenContentOpened;
    eng::Event<> onAdFullScreenContentClosed;
    eng::Event<const AdError&> onAdFullScreenContentFailed;

  protected:
    FullScreenAd(eng::World& world, std::string unit, std::string kind);
    // Opens the overlay; `reward` (rewarded kinds) runs when the countdown is watched to the end.
    void present(const std::string& label, std::function<void(const Reward&)> reward);
    template <class T>
    static void loadKind(eng::World& world, const std::string& unit, const std::string& kind,
                         std::function<void(std::shared_ptr<T>, const LoadAdError*)> done);

    eng::World& world_;
    std::string unit_;
    std::string kind_;
    ResponseInfo response_;
    bool shown_ = false;
    bool destroyed_ = false;
};

class InterstitialAd : public FullScreenAd {
  public:
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, const LoadAdError*)>;
    static void load(eng::World& world, const std::string& adUnitId, const AdRequest& request,
                     LoadCallback done);
    void show();
    InterstitialAd(eng::World& world, std::string unit);
};

class RewardedAd : public FullScreenAd {
  public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, const LoadAdError*)>;
    static void load(eng::World& world, const std::string& adUnitId, const AdRequest& request,
                     LoadCallback done);
    void show(std::function<void(const Reward&)> onUserEarnedReward);
    Reward getRewardItem() const { return {}; }
    RewardedAd(eng::World& world, std::string unit);
};

class RewardedInterstitialAd : public FullScreenAd {
  public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedInterstitialAd>, const LoadAdError*)>;
    static void load(eng::World& world, const std::string& adUnitId, const AdRequest& request,
                     LoadCallback done);
    void show(std::function<void(const Reward&)> onUserEarnedReward);
    Reward getRewardItem() const { return {}; }
    RewardedInterstitialAd(eng::World& world, std::string unit);
};

class AppOpenAd : public FullScreenAd {
  public:
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, const LoadAdError*)>;
    static void load(eng::World& world, const std::string& adUnitId, const AdRequest& request,
                     LoadCallback done);
    void show();
    AppOpenAd(eng::World& world, std::string unit);
};

// Whether the unit is one of the published test units.
bool isTestUnit(const std::string& adUnitId);

}  // namespace sdk::primary
