#pragma once
// Shows a primary-service app-open ad whenever the game comes back to the foreground, unless
// the game itself has just shown a full-screen ad (AdShowing).
#include <chrono>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/sdk/primary_ads.h"
#include "game/services/AdHandler.h"

class AppOpenAdController : public eng::Component {
  public:
    static AppOpenAdController* Instance;

    // Scene data; the default is the service's published test unit.
    std::string _adUnitId = sdk::primary::kTestAppOpenUnit;
    std::shared_ptr<sdk::primary::AppOpenAd> appOpenAd;
    std::chrono::system_clock::time_point _expireTime{};
    eng::Ref<AdHandler> handler;
    bool AdShowing = false;

    static constexpr std::chrono::hours kLifetime{4};

    bool IsAdAvailable() const;
    void LoadAppOpenAd();
    void ShowAppOpenAd();

  protected:
    void onCreate() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

  private:
    void RegisterEventHandlers(const std::shared_ptr<sdk::primary::AppOpenAd>& ad);
};
