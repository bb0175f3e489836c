#pragma once
// How the local ad, consent and review services behave: read from "ads-sim.json" in the
// persistent data folder, then from key=value overrides (the app's --set flags). Every key is
// listed in docs/ads.md. Bad values are logged and leave the default in place.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/application.h"

namespace sdk {

// Who answers a full-screen ad, the consent form or the review dialog.
enum class Answer {
    Player,   // wait for the player's tap
    Watch,    // ads: close on their own when the countdown ends (rewards paid)
    Skip,     // ads: close at once (no reward)
    Consent,  // consent form: agree
    Decline,  // consent form: do not agree
    Dismiss,  // consent form / review dialog: close without an answer
    Submit,   // review dialog: submit
};

enum class ConsentSetting { Auto, Required, NotRequired, Obtained, Unknown };

struct SimSettings {
    eng::NetworkReachability network = eng::NetworkReachability::ViaLocalAreaNetwork;
    float fillRate = 1.0f;           // share of ad loads that get an ad
    float loadLatency = 0.5f;        // real seconds from a load request to its answer
    float adSeconds = 5.0f;          // countdown of a full-screen ad
    std::set<std::string> failLoad;  // ad kinds whose loads always fail ("all" for every kind)
    std::set<std::string> failOpen;  // ad kinds whose shows fail to open
    bool secondaryInitFails = false;
    std::optional<bool> testMode;  // unset: the scene's test-mode switch
    Answer adAnswer = Answer::Player;

    ConsentSetting consentStatus = ConsentSetting::Auto;
    bool consentFormAvailable = true;
    std::string consentFail;  // "", "update", "load" or "show"
    Answer consentAnswer = Answer::Player;

    std::string reviewFail;  // "", "request" or "launch"
    Answer reviewAnswer = Answer::Player;

    bool failsLoad(const std::string& kind) const { return failLoad.count(kind) || failLoad.count("all"); }
    bool failsOpen(const std::string& kind) const { return failOpen.count(kind) || failOpen.count("all"); }

    // Applies one key/value; false (with a log line) when the key or the value is not understood.
    bool apply(const std::string& key, const std::string& value);
    // "key=value" entries; entries without '=' are logged and skipped.
    void applyOverrides(const std::vector<std::string>& overrides);
    // Reads a flat JSON object of the same keys; a missing file is fine, a damaged one is logged.
    void loadFile(const std::string& path);
    // The same for a document already read; `path` names it in warnings.
    void loadText(const std::string& text, const std::string& path);
};

// The ad kinds named by failLoad / failOpen.
namespace kind {
inline constexpr const char* kBanner = "banner";
inline constexpr const char* kInterstitial = "interstitial";
inline constexpr const char* kRewarded = "rewarded";
inline constexpr const char* kRewardedInterstitial = "rewarded_interstitial";
inline constexpr const char* kAppOpen = "app_open";
inline constexpr const char* kSecondary = "secondary";
}  // namespace kind

}  // namespace sdk
