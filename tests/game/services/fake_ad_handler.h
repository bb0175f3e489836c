#pragma once
// A scriptable ad handler for tests: availability is set by the test, every call is recorded,
// and a shown rewarded ad grants its reward when the test says the player earned it.
#include <string>
#include <vector>

#include "game/services/AdHandler.h"
#include "game/services/Status.h"

class FakeAdHandler : public AdHandler {
  public:
    bool rewardedLoaded = false;
    bool rewardedInterstitialLoaded = false;
    // Rewards are granted at once when set; else they wait for earnPendingReward().
    bool earnAtOnce = true;
    std::vector<std::string> calls;
    int interstitialsShown = 0;
    int bannersShown = 0;
    RewardAfterAd pendingReward;

    void earnPendingReward() {
        auto r = std::move(pendingReward);
        pendingReward = nullptr;
        if (r) r();
    }
    int count(const std::string& call) const {
        int n = 0;
        for (auto& c : calls) n += c == call;
        return n;
    }

    bool LeftBannerReady() override { return note("LeftBannerReady"), false; }
    void LoadLeftBannerAd() override { note("LoadLeftBannerAd"); }
    void ShowLeftBannerAd() override { note("ShowLeftBannerAd"), banner(); }
    void HideLeftBanner() override { note("HideLeftBanner"); }
    bool RightBannerReady() override { return note("RightBannerReady"), false; }
    void LoadRightBannerAd() override { note("LoadRightBannerAd"); }
    void ShowRightBannerAd() override { note("ShowRightBannerAd"), banner(); }
    void HideRightBanner() override { note("HideRightBanner"); }
    bool MediumBannerReady() override { return note("MediumBannerReady"), false; }
    void LoadMediumBannerAd() override { note("LoadMediumBannerAd"); }
    void ShowMediumBannerAd() override { note("ShowMediumBannerAd"), banner(); }
    void HideMediunBanner() override { note("HideMediunBanner"); }
    void IadShowAd() override {
        note("IadShowAd");
        if (Status::GetAdsStatus(world())) ++interstitialsShown;
    }
    void Load_IAD_Ad() override { note("Load_IAD_Ad"); }
    void IadShowAd_MainMenu() override {
        note("IadShowAd_MainMenu");
        if (Status::GetAdsStatus(world())) ++interstitialsShown;
    }
    void Load_IAD_Ad_MainMenu() override { note("Load_IAD_Ad_MainMenu"); }
    bool RAD_CanShowAd() override { return note("RAD_CanShowAd"), rewardedLoaded; }
    void ShowRewardedInterstitiaiAd(RewardAfterAd r) override {
        note("ShowRewardedInterstitiaiAd");
        grant(std::move(r));
    }
    bool IRAD_CanShowAd() override { return note("IRAD_CanShowAd"), rewardedInterstitialLoaded; }
    void RAD_ShowAd(RewardAfterAd r) override {
        note("RAD_ShowAd");
        grant(std::move(r));
    }

  private:
    void note(const char* call) { calls.emplace_back(call); }
    // Banners are gated by the ads switch, as the mediation does.
    void banner() {
        if (Status::GetAdsStatus(world())) ++bannersShown;
    }
    void grant(RewardAfterAd r) {
        if (earnAtOnce) {
            if (r) r();
        } else {
            pendingReward = std::move(r);
        }
    }
};
