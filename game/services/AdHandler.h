#pragma once
// The one entry point to advertising. The mediation implements the banner, interstitial and
// rewarded operations; this class adds the three operations every caller uses: rewarded
// videos that alternate between two kinds, and interstitials behind the loading overlay.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/services/AdsStatus.h"

// How often the game may interrupt the player with a full-screen ad. Scene data
// (assets/services/ads.json, "Pacing") and --set flags ("pacing.gap=30") may change it.
struct AdPacing {
    // Real seconds from the close of one full-screen ad to the start of the next (0: no gap).
    float minGapSeconds = 60;
    // An interstitial asked for at a level result shows at most once per this many results
    // (1: at every result; the first results of a run are ad-free until the count is reached).
    int resultsPerAd = 3;
    // Interstitials asked for while a level's countdown runs (false: skipped).
    bool duringTimedDrive = false;

    // Reads "pacing.gap", "pacing.results" and "pacing.timed_drive" from key=value entries;
    // other keys are left to their owners, bad values are logged and the current value stays.
    void applyOverrides(const std::vector<std::string>& overrides);
};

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

    // ---- Pacing and the full-screen cover.
    AdPacing Pacing;
    // Asked by the gate before it shows: whether a level's countdown is running now. The
    // gameplay scene sets it; without one no drive is timed.
    std::function<bool()> TimedDriveRunning;
    // A full-screen ad or the consent form is up: the game's clock stands still and every
    // control lets go until it closes; the clock then runs at the scale the game had set.
    // `what` names the cover ("ad", "consent"); opening one twice holds once.
    void CoverOpened(const std::string& what);
    void CoverClosed(const std::string& what);
    bool Covered() const;
    // Covered, or the interstitial gate's overlay is up: the game is hidden behind ads.
    bool Busy() const;
    // The gameplay's result flow reports every level result; the next interstitial asked for
    // belongs to it and is paced by AdPacing::resultsPerAd.
    void NoteLevelResult();
    // Whether an interstitial or app-open ad may show now; logs the reason when not.
    bool MayShowFullScreen(const char* what);
    int ResultsSinceAd() const { return resultsSinceAd_; }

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

    void onUpdate() override;

  private:
    void openGate(AfterLoading afterLoading, bool isTimeScaled, bool mainMenu);
    void showRewardedNow(RewardAfterAd rewardAfterAd);
    // Unscaled time of the last full-screen ad's close; < 0 before the first.
    double lastFullScreenClose_ = -1;
    bool adCovering_ = false;
    int resultsSinceAd_ = 0;
    bool resultPending_ = false;
    // A rewarded request made while a cover was up; it runs once the cover is gone.
    bool rewardedWaiting_ = false;
    RewardAfterAd waitingReward_;
};
