/*
 * Turns text settings into typed fields. The JSON file and the KEY=VALUE overrides both end in
 * apply(), which parses one value, checks its range or its set of words, and assigns the field
 * only when it passes. Calls build on each other, so the last valid value for a key wins.
 */
#include "engine/sdk/settings.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace sdk {

namespace {

// The whole text must be a number: "0.5" passes, "0.5s" and an empty text don't. strtod also
// accepts "nan" and "inf", which the callers' range checks then turn down.
bool toFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (!end || *end != '\0') return false;
    out = static_cast<float>(v);
    return true;
}

bool toBool(const std::string& s, bool& out) {
    if (s == "1" || s == "true" || s == "yes" || s == "on") return out = true, true;
    if (s == "0" || s == "false" || s == "no" || s == "off") return out = false, true;
    return false;
}

// Splits at commas and drops empty items and "none", so "none" or an empty text gives an empty
// set, which clears the list. Spaces aren't trimmed, so an item with a space after its comma fails
// validKinds().
std::set<std::string> toKinds(const std::string& s) {
    std::set<std::string> out;
    std::stringstream in(s);
    std::string item;
    while (std::getline(in, item, ','))
        if (!item.empty() && item != "none") out.insert(item);
    return out;
}

bool validKinds(const std::set<std::string>& kinds) {
    for (auto& k : kinds)
        if (k != "all" && k != kind::kBanner && k != kind::kInterstitial && k != kind::kRewarded &&
            k != kind::kRewardedInterstitial && k != kind::kAppOpen && k != kind::kSecondary)
            return false;
    return true;
}

// Knows the answers of every dialog; apply() narrows them per key, so "submit" parses here but is
// refused for ads.answer.
bool toAnswer(const std::string& s, Answer& out) {
    static const std::pair<const char*, Answer> names[] = {
        {"player", Answer::Player},   {"watch", Answer::Watch},     {"skip", Answer::Skip},
        {"consent", Answer::Consent}, {"decline", Answer::Decline}, {"dismiss", Answer::Dismiss},
        {"submit", Answer::Submit}};
    for (auto& [name, a] : names)
        if (s == name) return out = a, true;
    return false;
}

}  // namespace

// Returns true only when the value was stored. A bad value leaves the field as it was, which may
// be a value from an earlier layer.
bool SimSettings::apply(const std::string& key, const std::string& value) {
    bool ok = true;
    float f = 0;
    bool b = false;
    Answer a = Answer::Player;
    if (key == "network") {
        if (value == "none")
            network = eng::NetworkReachability::NotReachable;
        else if (value == "mobile")
            network = eng::NetworkReachability::ViaCarrierDataNetwork;
        else if (value == "local")
            network = eng::NetworkReachability::ViaLocalAreaNetwork;
        else
            ok = false;
    } else if (key == "ads.fill") {
        // NaN fails both comparisons, so it never reaches the field.
        ok = toFloat(value, f) && f >= 0 && f <= 1;
        if (ok) fillRate = f;
    } else if (key == "ads.latency") {
        ok = toFloat(value, f) && f >= 0 && f <= 60;
        if (ok) loadLatency = f;
    } else if (key == "ads.seconds") {
        ok = toFloat(value, f) && f >= 0 && f <= 120;
        if (ok) adSeconds = f;
    } else if (key == "ads.fail_load" || key == "ads.fail_open") {
        auto kinds = toKinds(value);
        ok = validKinds(kinds);
        // The new set replaces the old one as a whole; kinds from an earlier layer aren't merged
        // in. One unknown kind refuses the entire list.
        if (ok) (key == "ads.fail_load" ? failLoad : failOpen) = kinds;
    } else if (key == "ads.secondary_init_fail") {
        ok = toBool(value, b);
        if (ok) secondaryInitFails = b;
    } else if (key == "ads.test_mode") {
        ok = toBool(value, b);
        if (ok) testMode = b;
    } else if (key == "ads.answer") {
        ok = toAnswer(value, a) && (a == Answer::Player || a == Answer::Watch || a == Answer::Skip);
        if (ok) adAnswer = a;
    } else if (key == "consent.status") {
        if (value == "auto")
            consentStatus = ConsentSetting::Auto;
        else if (value == "required")
            consentStatus = ConsentSetting::Required;
        else if (value == "not_required")
            consentStatus = ConsentSetting::NotRequired;
        else if (value == "obtained")
            consentStatus = ConsentSetting::Obtained;
        else if (value == "unknown")
            consentStatus = ConsentSetting::Unknown;
        else
            ok = false;
    } else if (key == "consent.form") {
        ok = value == "available" || value == "unavailable";
        if (ok) consentFormAvailable = value == "available";
    } else if (key == "consent.fail") {
        ok = value == "none" || value == "update" || value == "load" || value == "show";
        // "none" is stored as an empty text, so a later entry can switch off a failure that the
        // file turned on.
        if (ok) consentFail = value == "none" ? "" : value;
    } else if (key == "consent.answer") {
        ok = toAnswer(value, a) &&
             (a == Answer::Player || a == Answer::Consent || a == Answer::Decline || a == Answer::Dismiss);
        if (ok) consentAnswer = a;
    } else if (key == "review.fail") {
        ok = value == "none" || value == "request" || value == "launch";
        if (ok) reviewFail = value == "none" ? "" : value;
    } else if (key == "review.answer") {
        ok = toAnswer(value, a) && (a == Answer::Player || a == Answer::Submit || a == Answer::Dismiss);
        if (ok) reviewAnswer = a;
    } else {
        // Other parts of the game read their own keys from the same --set list.
        bool ours = key == "network" || key.rfind("ads.", 0) == 0 || key.rfind("consent.", 0) == 0 ||
                    key.rfind("review.", 0) == 0;
        if (ours) eng::Log::warning("Service settings: unknown key \"" + key + "\" ignored");
        return false;
    }
    if (!ok)
        eng::Log::warning("Service settings: bad value \"" + value + "\" for \"" + key +
                          "\", kept the default");
    return ok;
}

void SimSettings::applyOverrides(const std::vector<std::string>& overrides) {
    for (auto& entry : overrides) {
        // Splits at the first '=', so "a=b=c" gives key "a" and value "b=c". An empty value, as in
        // "ads.fail_load=", is passed on, but an empty key is refused.
        auto eq = entry.find('=');
        if (eq == std::string::npos || eq == 0) {
            eng::Log::warning("Service settings: \"" + entry + "\" is not KEY=VALUE, ignored");
            continue;
        }
        apply(entry.substr(0, eq), entry.substr(eq + 1));
    }
}

void SimSettings::loadFile(const std::string& path) {
    auto text = eng::files::readText(path, eng::files::kMaxStoredFileBytes);
    // With no text to read, the settings stay as they are and nothing is logged.
    if (!text) return;
    loadText(*text, path);
}

void SimSettings::loadText(const std::string& text, const std::string& path) {
    // With exceptions turned off, broken JSON comes back as a discarded value, so a bad file costs
    // a warning and not a crash.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        eng::Log::warning("Service settings: " + path + " is not a JSON object, using the defaults");
        return;
    }
    // Keys are flat: "ads.fill" is one top-level name, and a nested object gets the warning below.
    // Each value becomes the text an override would carry, so both sources obey the same checks;
    // the number 1 turns into "1", which toBool() reads as true.
    for (auto& [key, value] : doc.items()) {
        std::string v;
        if (value.is_string())
            v = value.get<std::string>();
        else if (value.is_boolean())
            v = value.get<bool>() ? "true" : "false";
        else if (value.is_number())
            v = value.dump();
        else if (value.is_array()) {
            // Joins the strings with commas for toKinds(), so ["x", "y"] becomes "x,y". Items that
            // aren't strings are left out, and an empty array gives an empty text, which clears a
            // list of kinds.
            for (auto& item : value)
                if (item.is_string()) v += (v.empty() ? "" : ",") + item.get<std::string>();
        } else {
            eng::Log::warning("Service settings: bad value for \"" + key + "\" in " + path);
            continue;
        }
        apply(key, v);
    }
}

}  // namespace sdk
