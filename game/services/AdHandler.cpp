/*
 * Decides when a full-screen ad may interrupt the game and holds the game's clock while one is up.
 * Interstitial requests go through openGate, which asks MayShowFullScreen and either opens the
 * loading overlay or runs the caller's continuation at once. Rewarded requests skip the pacing and
 * wait only until the screen is free. CoverOpened and CoverClosed, called from the ad events, also
 * feed the pacing: an ad's opening resets the result count and its closing starts the gap.
 */
#include "game/services/AdHandler.h"

#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/sdk/services.h"
#include "game/services/LoadingAds.h"

AdsStatus AdHandler::smallBannerleftStatus = AdsStatus::NotLoaded;
AdsStatus AdHandler::smallBanneRightstatus = AdsStatus::NotLoaded;
AdsStatus AdHandler::Mediumstatus = AdsStatus::NotLoaded;

namespace {
// Start of the names the clock is held under. The ad and the consent form get separate holds, so
// closing one leaves the other's in place.
const std::string kCoverPrefix = "full-screen ";
}

void AdPacing::applyOverrides(const std::vector<std::string>& overrides) {
    for (const auto& entry : overrides) {
        auto eq = entry.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = entry.substr(0, eq), value = entry.substr(eq + 1);
        if (key.rfind("pacing.", 0) != 0) continue;  // another part's setting
        bool ok = true;
        try {
            size_t used = 0;
            if (key == "pacing.gap") {
                float v = std::stof(value, &used);
                // stof stops at the first character it cannot read, so used must reach the end:
                // "30s" reads 2 of 3 characters and is refused. Text with no number throws and
                // ends in the catch below.
                ok = used == value.size() && v >= 0;
                if (ok) minGapSeconds = v;
            } else if (key == "pacing.results") {
                int v = std::stoi(value, &used);
                ok = used == value.size() && v >= 1;
                if (ok) resultsPerAd = v;
            } else if (key == "pacing.timed_drive") {
                ok = value == "allow" || value == "skip";
                if (ok) duringTimedDrive = value == "allow";
            } else {
                eng::Log::warning("Ad pacing: unknown key \"" + key + "\" ignored");
                continue;
            }
        } catch (const std::exception&) {
            ok = false;
        }
        if (!ok) eng::Log::warning("Ad pacing: bad value \"" + value + "\" for \"" + key + "\" ignored");
    }
}

void AdHandler::CoverOpened(const std::string& what) {
    auto& time = world().time();
    // The hold itself records that the cover is open, so a repeated opening neither holds again
    // nor resets the count.
    if (time.heldBy(kCoverPrefix + what)) return;
    time.hold(kCoverPrefix + what);
    // Fingers and keys that were down when the cover came up never see their release.
    if (auto* input = eng::Input::of(world())) input->releaseAll();
    // Rewarded ads open the same cover and so restart the count too; the consent form does not.
    if (what == "ad") resultsSinceAd_ = 0;
    eng::Log::info("Game paused under the " + what);
}

void AdHandler::CoverClosed(const std::string& what) {
    auto& time = world().time();
    // A close with no opening before it is dropped, so it cannot restart the pacing gap.
    if (!time.heldBy(kCoverPrefix + what)) return;
    time.release(kCoverPrefix + what);
    // Unscaled time, because the gap is meant in real seconds while the scaled clock stands still
    // under covers.
    if (what == "ad") lastFullScreenClose_ = time.unscaledTime();
    eng::Log::info("Game resumed after the " + what);
}

bool AdHandler::Covered() const {
    const auto& time = world().time();
    return time.heldBy(kCoverPrefix + "ad") || time.heldBy(kCoverPrefix + "consent");
}

bool AdHandler::Busy() const {
    if (Covered() || sdk::Services::of(world()).fullScreenBusy()) return true;
    eng::GameObject* overlay = Loading.get();
    return overlay && overlay->activeSelf();
}

void AdHandler::NoteLevelResult() {
    ++resultsSinceAd_;
    resultPending_ = true;
}

bool AdHandler::MayShowFullScreen(const char* what) {
    // The mark is used up before the checks, so a request refused for another reason does not
    // leave a later one tied to this result.
    const bool forResult = resultPending_;
    resultPending_ = false;
    auto skip = [what](const std::string& why) {
        eng::Log::info(std::string("Ad pacing: ") + what + " skipped, " + why);
        return false;
    };
    if (Covered() || sdk::Services::of(world()).fullScreenBusy())
        return skip("another full-screen ad or form is up");
    const double now = world().time().unscaledTime();
    // With a gap of 60 and a close at 100, a request at 130 is refused and one at 160 passes. The
    // negative start value lets the first ad through.
    if (lastFullScreenClose_ >= 0 && now - lastFullScreenClose_ < Pacing.minGapSeconds) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "%.0f s since the last full-screen ad (at least %.0f s)",
                      now - lastFullScreenClose_, Pacing.minGapSeconds);
        return skip(buf);
    }
    if (!Pacing.duringTimedDrive && TimedDriveRunning && TimedDriveRunning())
        return skip("a level's countdown is running");
    // With resultsPerAd at 3 the first two results are skipped and the third passes. The count
    // falls back only when an ad opens, so if none does, the next result passes this check as
    // well.
    if (forResult && resultsSinceAd_ < Pacing.resultsPerAd)
        return skip(std::to_string(resultsSinceAd_) + " of " + std::to_string(Pacing.resultsPerAd) +
                    " level results since the last ad");
    return true;
}

void AdHandler::onUpdate() {
    if (!rewardedWaiting_ || Covered() || sdk::Services::of(world()).fullScreenBusy()) return;
    rewardedWaiting_ = false;
    eng::Log::info("Rewarded video: the screen is free again, showing the waiting request");
    showRewardedNow(std::move(waitingReward_));
    waitingReward_ = nullptr;
}

void AdHandler::ShowRewardedVideo(RewardAfterAd rewardAfterAd) {
    if (Covered() || sdk::Services::of(world()).fullScreenBusy()) {
        // The consent form (or another ad) is up: the ad could not open now and the reward
        // would be lost without a word; the request waits for the screen instead.
        eng::Log::info("Rewarded video waits until the full-screen form or ad closes");
        rewardedWaiting_ = true;
        waitingReward_ = std::move(rewardAfterAd);
        return;
    }
    showRewardedNow(std::move(rewardAfterAd));
}

void AdHandler::showRewardedNow(RewardAfterAd rewardAfterAd) {
    if (a == 0) {
        if (RAD_CanShowAd())
            RAD_ShowAd(std::move(rewardAfterAd));
        else if (NoAd)
            NoAd->setActive(true);
        // The turn passes on even when no ad was ready, so the next request tries the other kind.
        a = 1;
    } else {
        if (IRAD_CanShowAd())
            ShowRewardedInterstitiaiAd(std::move(rewardAfterAd));
        else if (NoAd)
            NoAd->setActive(true);
        a = 0;
    }
}

void AdHandler::ShowInt(AfterLoading afterLoading, bool IsTimeScaled) {
    openGate(std::move(afterLoading), IsTimeScaled, false);
}

void AdHandler::ShowInt_MainMenu(AfterLoading afterLoading, bool IsTimeScaled) {
    openGate(std::move(afterLoading), IsTimeScaled, true);
}

void AdHandler::openGate(AfterLoading afterLoading, bool isTimeScaled, bool mainMenu) {
    eng::GameObject* overlay = Loading.get();
    // A gate already open takes the new flags (one interstitial follows); otherwise the pacing
    // decides whether the player sees an overlay and an ad at all.
    if (!(overlay && overlay->activeSelf()) && !MayShowFullScreen("interstitial")) {
        // A refused ad must not stop the game: the continuation runs right away, as if the gate
        // had opened and closed.
        if (afterLoading) afterLoading();
        return;
    }
    LoadingAds* gate = overlay ? overlay->getComponent<LoadingAds>() : nullptr;
    if (!gate) {
        // Without the overlay there is no gate to wait behind; the game just continues.
        eng::Log::error("Interstitial skipped: the ad handler has no loading overlay");
        if (afterLoading) afterLoading();
        return;
    }
    // Flags and continuation are set before the overlay goes active, so the gate finds them in
    // place from its first moment.
    gate->IsTimeScaled = isTimeScaled;
    gate->MainMenuAD = mainMenu;
    LoadingAds::Notify = std::move(afterLoading);
    overlay->setActive(true);
}

void AdHandler::onDestroy() {
    smallBannerleftStatus = AdsStatus::NotLoaded;
    smallBanneRightstatus = AdsStatus::NotLoaded;
    Mediumstatus = AdsStatus::NotLoaded;
}

void AdHandler::LoadStartupAds() {
    Load_IAD_Ad();
    LoadRightBannerAd();
    LoadLeftBannerAd();
    LoadMediumBannerAd();
    ShowRightBannerAd();
    ShowLeftBannerAd();
}
