/*
 * Keeps typed values in three maps and mirrors them to one JSON file. The constructor loads that
 * file, turning to the backup when it is damaged. Setters and deletes change the maps and mark the
 * store through `changed`, and `flush` later writes the full content in one go. Three flags steer
 * saving: `dirty_` says there is something to write, `retryAllowed_` holds back repeats after a
 * failure, and `failing_` limits the log to one error per streak.
 */
#include "engine/core/prefs.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace eng {

Prefs::Prefs(std::string filePath) : path_(std::move(filePath)) {
    load();
}

// Forced, so changes held back by an earlier failed write get one more attempt.
Prefs::~Prefs() {
    flush(true);
}

bool Prefs::parse(const std::string& text, std::string* error) {
    // Values are gathered in local maps, so a text that turns out not to be a JSON object leaves
    // the store as it was.
    std::map<std::string, int> ints;
    std::map<std::string, float> floats;
    std::map<std::string, std::string> strings;
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        if (error) *error = j.is_discarded() ? "not valid JSON" : "not an object";
        return false;
    }
    auto section = [&j](const char* name) -> const nlohmann::json* {
        auto it = j.find(name);
        return (it != j.end() && it->is_object()) ? &*it : nullptr;
    };
    auto skip = [](const std::string& key, const nlohmann::json& v, const char* type) {
        Log::warning("Preference \"" + key + "\" holds " + v.dump() + ", which is not " + type + "; ignored");
    };
    if (auto* s = section("int"))
        for (auto it = s->begin(); it != s->end(); ++it) {
            const auto& v = *it;
            // The parser stores non-negative integers as unsigned and negative ones as signed, so
            // each kind is compared in its own 64-bit type. 4294967301 is skipped here rather than
            // stored as 5.
            if (v.is_number_integer() && v.is_number_unsigned() && v.get<unsigned long long>() <= INT_MAX)
                ints[it.key()] = static_cast<int>(v.get<unsigned long long>());
            else if (v.is_number_integer() && !v.is_number_unsigned() && v.get<long long>() >= INT_MIN &&
                     v.get<long long>() <= INT_MAX)
                ints[it.key()] = static_cast<int>(v.get<long long>());
            else
                skip(it.key(), v, "a 32-bit whole number");
        }
    if (auto* s = section("float"))
        for (auto it = s->begin(); it != s->end(); ++it) {
            const auto& v = *it;
            // The limit is tested in double because a value such as 1e300 does not fit a float.
            if (v.is_number() && std::isfinite(v.get<double>()) && std::fabs(v.get<double>()) <= FLT_MAX)
                floats[it.key()] = static_cast<float>(v.get<double>());
            else
                skip(it.key(), v, "a finite float");
        }
    if (auto* s = section("string")) {
        for (auto it = s->begin(); it != s->end(); ++it) {
            if (it->is_string())
                strings[it.key()] = it->get<std::string>();
            else
                skip(it.key(), *it, "a text");
        }
    }
    ints_ = std::move(ints);
    floats_ = std::move(floats);
    strings_ = std::move(strings);
    return true;
}

void Prefs::load() {
    if (path_.empty()) return;
    std::string why;
    auto text = files::readText(path_, files::kMaxStoredFileBytes, &why);
    // A missing file is the normal first start, not damage: the store stays empty, nothing is
    // logged as an error, and `diskGood_` stays false.
    if (!text && why == "no such file") return;
    if (text && parse(*text, &why)) {
        diskGood_ = true;
        return;
    }
    // Set aside before the backup is tried, because the flush below writes a new file to the same
    // path.
    std::string aside = files::setAside(path_);
    Log::error("Preference file " + path_ + " is damaged (" + why + "); kept as " + aside);
    std::string bakWhy;
    auto bak = files::readText(backupPath(), files::kMaxStoredFileBytes, &bakWhy);
    if (bak && parse(*bak, &bakWhy)) {
        Log::warning("Loaded the previous preference file " + backupPath());
        // Back in place at once, so the next launch finds it even if nothing changes.
        dirty_ = true;
        // `diskGood_` is still false here, which tells the file helper that what stood at `path_`
        // was not a good copy.
        flush(true);
        return;
    }
    ints_.clear();
    floats_.clear();
    strings_.clear();
    Log::warning("No readable previous preference file; starting with empty preferences");
}

void Prefs::changed() {
    dirty_ = true;
    retryAllowed_ = true;
}

void Prefs::flush(bool force) {
    if (!dirty_ || path_.empty()) return;
    // After a failure `dirty_` stays true but unforced calls stop here until `changed` lifts the
    // block, so a failing disk sees one attempt per changed frame at most.
    if (!retryAllowed_ && !force) return;
    nlohmann::json j;
    j["int"] = ints_;
    j["float"] = floats_;
    j["string"] = strings_;
    const std::string text = j.dump(1);
    std::string why;
    // Counts attempts, so a failed write is included.
    ++writes_;
    if (files::replaceKeepingBackup(path_, backupPath(), files::Bytes(text.begin(), text.end()), diskGood_,
                                    &why)) {
        dirty_ = false;
        diskGood_ = true;
        if (failing_) Log::info("Preferences saved again to " + path_);
        failing_ = false;
        return;
    }
    retryAllowed_ = false;
    // One line per failure streak, not one per attempt.
    if (!failing_) Log::error("Preferences could not be saved to " + path_ + ": " + why);
    failing_ = true;
}

// Leaves `dirty_` alone; the callers follow up with `changed`. Setters clear the key from all
// three maps first, so setInt and then setFloat on one key leaves just the float.
void Prefs::erase(const std::string& key) {
    ints_.erase(key);
    floats_.erase(key);
    strings_.erase(key);
}

// `warned_` is not cleared, so a key that is corrected and later goes out of range again stays
// silent.
void Prefs::warnOnce(const std::string& key, const std::string& text) const {
    if (warned_.insert(key).second) Log::warning(text);
}

int Prefs::getInt(const std::string& key, int d) const {
    auto it = ints_.find(key);
    return it == ints_.end() ? d : it->second;
}
float Prefs::getFloat(const std::string& key, float d) const {
    auto it = floats_.find(key);
    return it == floats_.end() ? d : it->second;
}
std::string Prefs::getString(const std::string& key, const std::string& d) const {
    auto it = strings_.find(key);
    return it == strings_.end() ? d : it->second;
}
int Prefs::getIntInRange(const std::string& key, int d, int lo, int hi) const {
    int v = getInt(key, d);
    if (v >= lo && v <= hi) return v;
    warnOnce(key, "Preference \"" + key + "\" holds " + std::to_string(v) + ", outside " +
                      std::to_string(lo) + ".." + std::to_string(hi) + "; using " + std::to_string(d));
    return d;
}
float Prefs::getFloatInRange(const std::string& key, float d, float lo, float hi) const {
    float v = getFloat(key, d);
    // NaN fails both comparisons and so reads as the default.
    if (v >= lo && v <= hi) return v;
    warnOnce(key, "Preference \"" + key + "\" holds " + std::to_string(v) + ", outside " +
                      std::to_string(lo) + ".." + std::to_string(hi) + "; using " + std::to_string(d));
    return d;
}
void Prefs::setInt(const std::string& key, int value) {
    // Setting the value already held does not mark the store, so code that sets the same number
    // every frame causes no writes.
    if (auto it = ints_.find(key); it != ints_.end() && it->second == value) return;
    erase(key);
    ints_[key] = value;
    changed();
}
void Prefs::setFloat(const std::string& key, float value) {
    if (auto it = floats_.find(key); it != floats_.end() && it->second == value) return;
    erase(key);
    floats_[key] = value;
    changed();
}
void Prefs::setString(const std::string& key, const std::string& value) {
    if (auto it = strings_.find(key); it != strings_.end() && it->second == value) return;
    erase(key);
    strings_[key] = value;
    changed();
}
bool Prefs::hasKey(const std::string& key) const {
    return ints_.count(key) || floats_.count(key) || strings_.count(key);
}
void Prefs::deleteKey(const std::string& key) {
    // Deleting an unknown key returns before the store is marked, so it costs no write.
    if (!hasKey(key)) return;
    erase(key);
    changed();
}
void Prefs::deleteAll() {
    ints_.clear();
    floats_.clear();
    strings_.clear();
    changed();
}

}  // namespace eng
