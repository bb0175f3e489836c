#pragma once
// The ad handler of a build without an ad service: nothing ever loads, so every banner and
// interstitial request does nothing and every rewarded request shows the NoAd notice.
#include "game/services/AdHandler.h"

class NoAdsHandler : public AdHandler {
  public:
    bool LeftBannerReady() override { return false; }
    void LoadLeftBannerAd() override {}
    void ShowLeftBannerAd() override {}
    void HideLeftBanner() override {}
    bool RightBannerReady() override { return false; }
    void LoadRightBannerAd() override {}
    void ShowRightBannerAd() override {}
    void HideRightBanner() override {}
    bool MediumBannerReady() override { return false; }
    void LoadMediumBannerAd() override {}
    void ShowMediumBannerAd() override {}
    void HideMediunBanner() override {}
    void IadShowAd() override {}
    void Load_IAD_Ad() override {}
    void IadShowAd_MainMenu() override {}
    void Load_IAD_Ad_MainMenu() override {}
    bool RAD_CanShowAd() override { return false; }
    void ShowRewardedInterstitiaiAd(RewardAfterAd) override {}
    bool IRAD_CanShowAd() override { return false; }
    void RAD_ShowAd(RewardAfterAd) override {}
};
