#pragma once
// The one entry point to advertising. The mediation implements the banner, interstitial and
// rewarded operations; this class adds the three operations every caller uses: rewarded
// videos that alternate between two kinds, and interstitials behind the loading overlay.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/services/AdsStatus.h"

class AdHandler : public eng::Component {
  public:
    // The reward to grant once a rewarded ad has been earned; may be empty.
    using RewardAfterAd = std::function<void()>;
    // What runs when the interstitial gate lets the game continue; may be empty.
    using AfterLoading = std::function<void()>;

    // The loading overlay object; carries a LoadingAds component.
    eng::Ref<eng::GameObject> Loading;
    // Next rewarded kind: 0 rewarded ad, 1 rewarded-interstitial ad.
    int a = 0;
    // The "no ad available" notice; its own close control hides it.
    eng::Ref<eng::GameObject> NoAd;

    static AdsStatus smallBannerleftStatus;
    static AdsStatus smallBanneRightstatus;
    static AdsStatus Mediumstatus;

    // ---- Implemented by the mediation, in this slot order.
    virtual bool LeftBannerReady() = 0;
    virtual void LoadLeftBannerAd() = 0;
    virtual void ShowLeftBannerAd() = 0;
    virtual void HideLeftBanner() = 0;
    virtual bool RightBannerReady() = 0;
    virtual void LoadRightBannerAd() = 0;
    virtual void ShowRightBannerAd() = 0;
    virtual void HideRightBanner() = 0;
    virtual bool MediumBannerReady() = 0;
    virtual void LoadMediumBannerAd() = 0;
    virtual void ShowMediumBannerAd() = 0;
    virtual void HideMediunBanner() = 0;
    virtual void IadShowAd() = 0;
    virtual void Load_IAD_Ad() = 0;
    virtual void IadShowAd_MainMenu() = 0;
    virtual void Load_IAD_Ad_MainMenu() = 0;
    virtual bool RAD_CanShowAd() = 0;
    virtual void ShowRewardedInterstitiaiAd(RewardAfterAd rewardAfterAd) = 0;
    virtual bool IRAD_CanShowAd() = 0;
    virtual void RAD_ShowAd(RewardAfterAd rewardAfterAd) = 0;

    // ---- Shared by every caller.
    void ShowRewardedVideo(RewardAfterAd rewardAfterAd);
    // What the boot, the menu and the gameplay controller ask for on their first frame: the
    // interstitial and the three banners loaded, the two small banners shown.
    void LoadStartupAds();
    void ShowInt(AfterLoading afterLoading, bool IsTimeScaled);
    void ShowInt_MainMenu(AfterLoading afterLoading, bool IsTimeScaled);

  protected:
    // Banner states are run-long; they start over with the handler of the next run.
    void onDestroy() override;

  private:
    void openGate(AfterLoading afterLoading, bool isTimeScaled, bool mainMenu);
};
