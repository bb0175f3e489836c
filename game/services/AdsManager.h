#pragma once
// The ad mediation: the one AdHandler of the run. The primary ad service serves the three
// banners, both interstitials and the two rewarded kinds; the secondary service's
// interstitial placement stands in when the primary interstitial is not ready. Every ad event
// ends in a log line.
#include <memory>
#include <string>

#include "engine/sdk/primary_ads.h"
#include "engine/sdk/secondary_ads.h"
#include "game/services/ADUnit.h"
#include "game/services/AdHandler.h"

class AdsManager : public AdHandler,
                   public sdk::secondary::InitializationListener,
                   public sdk::secondary::LoadListener,
                   public sdk::secondary::ShowListener {
  public:
    // Scene data: test mode picks the test identifiers and starts the secondary service in test mode.
    bool TestModeAds = false;
    ADUnit AD_ID;
    ADUnit AD_ID_TestAD;
    ADUnit AD_IDS;  // the active record, chosen on creation

    bool isPrimaryInitialized = false;
    static bool LeftSmallBannerLoaded;
    static bool RightSmallBannerLoaded;
    static bool isMediumBannerLoaded;

    std::shared_ptr<sdk::primary::BannerView> _LeftBannerView;
    std::shared_ptr<sdk::primary::BannerView> _RightBannerView;
    std::shared_ptr<sdk::primary::BannerView> _MediumBanner;
    std::shared_ptr<sdk::primary::InterstitialAd> _interstitialAd;
    std::shared_ptr<sdk::primary::InterstitialAd> _interstitialAd_MainMenu;
    std::shared_ptr<sdk::primary::RewardedInterstitialAd> _rewardedInterstitialAd;
    std::shared_ptr<sdk::primary::RewardedAd> _rewardedAd;

    // The callback of the latest rewarded request.
    static RewardAfterAd NotifyReward;
    // An interstitial stands in for a rewarded ad; its close or completion grants NotifyReward.
    bool RewardBaseIAD = false;

    // ---- AdHandler
    bool LeftBannerReady() override { return LeftSmallBannerLoaded; }
    void LoadLeftBannerAd() override;
    void ShowLeftBannerAd() override;
    void HideLeftBanner() override;
    bool RightBannerReady() override { return RightSmallBannerLoaded; }
    void LoadRightBannerAd() override;
    void ShowRightBannerAd() override;
    void HideRightBanner() override;
    bool MediumBannerReady() override { return isMediumBannerLoaded; }
    void LoadMediumBannerAd() override;
    void ShowMediumBannerAd() override;
    void HideMediunBanner() override;
    void IadShowAd() override;
    void Load_IAD_Ad() override;
    void IadShowAd_MainMenu() override;
    void Load_IAD_Ad_MainMenu() override;
    bool RAD_CanShowAd() override;
    void ShowRewardedInterstitiaiAd(RewardAfterAd rewardAfterAd) override;
    bool IRAD_CanShowAd() override;
    void RAD_ShowAd(RewardAfterAd rewardAfterAd) override;

    // ---- Secondary service
    void InitializeAds();
    void OnInitializationComplete() override;
    void OnInitializationFailed(sdk::secondary::InitializationError error,
                                const std::string& message) override;
    void OnSecondaryAdLoaded(const std::string& placementId) override;
    void OnSecondaryFailedToLoad(const std::string& placementId, sdk::secondary::LoadError error,
                                 const std::string& message) override;
    void OnSecondaryShowFailure(const std::string& placementId, sdk::secondary::ShowError error,
                                const std::string& message) override;
    void OnSecondaryShowStart(const std::string& placementId) override;
    void OnSecondaryShowClick(const std::string& placementId) override;
    void OnSecondaryShowComplete(const std::string& placementId,
                                 sdk::secondary::ShowCompletionState completionState) override;

    void IAD_DestroyAd();
    void IAD_DestroyAd_MainMenu();
    void RAD_Load_Ad();
    void RAD_DestroyAd();
    void LoadRewardedInterstitial();
    void DestroyRewardedInterstitiaAd();

  protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

  private:
    void OnPrimaryInitialized();
    void CreateLeftBannerView();
    void CreateRightBannerView();
    void CreateMediumBannerView();
    void DestroyAd();
    void DestroyRightBannerAd();
    void DestroyMediumBannerAd();
    void LeftBannersEvents();
    void RightBannersEvents();
    void MediumBannersEvents();
    void IADRegisterEventHandlers(const std::shared_ptr<sdk::primary::InterstitialAd>& ad);
    void IADRegisterEventHandlers_MainMenu(const std::shared_ptr<sdk::primary::InterstitialAd>& ad);
    void RAD_RegisterEventHandlers(const std::shared_ptr<sdk::primary::RewardedAd>& ad);
    void RewardedInterstialRegisterEventHandlers(
        const std::shared_ptr<sdk::primary::RewardedInterstitialAd>& ad);
    // Runs NotifyReward when an interstitial stood in for a rewarded ad.
    void GrantStandInReward();
    // A rewarded ad (or the interstitial standing in for one) could not open.
    void RewardedFailedToOpen();
    void StandInFailed();
    void SetAppOpenAdShowing();
    bool Online() const;
    bool duplicate_ = false;
};

// Shared text helpers of the ad services' log lines.
namespace ads_text {
std::string response(const sdk::primary::ResponseInfo* info);
std::string amount(double value);
std::string paid(const char* prefix, const sdk::primary::AdValue& value);
}  // namespace ads_text
