/*
 * Keeps one map per value type, filled from a JSON file at construction and written back in full
 * after each change. Setters first erase the key from all three maps, which holds a key to a
 * single type. Damaged input leads to an empty store after an attempt to rename the file aside.
 */
#include "engine/core/prefs.h"

#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace eng {

Prefs::Prefs(std::string filePath) : path_(std::move(filePath)) { load(); }

void Prefs::load() {
    // No file yet is a normal first start, so nothing is logged.
    if (path_.empty() || !files::exists(path_)) return;
    auto text = files::readText(path_);
    try {
        // Throwing sends an unreadable file down the same path as invalid JSON.
        if (!text) throw std::runtime_error("unreadable");
        auto j = nlohmann::json::parse(*text);
        if (!j.is_object()) throw std::runtime_error("not an object");
        // A section that is missing or not an object gives null and is skipped, while the others
        // still load.
        auto section = [&j](const char* name) -> const nlohmann::json* {
            auto it = j.find(name);
            return (it != j.end() && it->is_object()) ? &*it : nullptr;
        };
        // Entries of the wrong type are dropped singly: from {"a": 1, "b": "x"} only a is loaded.
        if (auto* s = section("int"))
            for (auto it = s->begin(); it != s->end(); ++it)
                if (it->is_number_integer()) ints_[it.key()] = it->get<int>();
        // Whole numbers are accepted here as well, so a stored 2 loads as 2.0f.
        if (auto* s = section("float"))
            for (auto it = s->begin(); it != s->end(); ++it)
                if (it->is_number()) floats_[it.key()] = it->get<float>();
        if (auto* s = section("string"))
            for (auto it = s->begin(); it != s->end(); ++it)
                if (it->is_string()) strings_[it.key()] = it->get<std::string>();
    } catch (const std::exception& e) {
        // Some entries may already be loaded when an exception comes, so all three maps are
        // emptied.
        ints_.clear();
        floats_.clear();
        strings_.clear();
        std::string aside = files::setAside(path_);
        Log::error("Preference file " + path_ + " is damaged (" + e.what() + "); kept as " + aside +
                   ", starting with empty preferences");
    }
}

void Prefs::save() const {
    if (path_.empty()) return;
    nlohmann::json j;
    // These section names must match the ones load looks up.
    j["int"] = ints_;
    j["float"] = floats_;
    j["string"] = strings_;
    files::writeTextAtomic(path_, j.dump(1));
}

void Prefs::erase(const std::string& key) {
    ints_.erase(key);
    floats_.erase(key);
    strings_.erase(key);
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
void Prefs::setInt(const std::string& key, int value) {
    // Without this, setInt after setFloat on the same key would leave both values, and getFloat
    // would still return the old one.
    erase(key);
    ints_[key] = value;
    save();
}
void Prefs::setFloat(const std::string& key, float value) {
    erase(key);
    floats_[key] = value;
    save();
}
void Prefs::setString(const std::string& key, const std::string& value) {
    erase(key);
    strings_[key] = value;
    save();
}
bool Prefs::hasKey(const std::string& key) const {
    return ints_.count(key) || floats_.count(key) || strings_.count(key);
}
void Prefs::deleteKey(const std::string& key) {
    erase(key);
    save();
}
void Prefs::deleteAll() {
    ints_.clear();
    floats_.clear();
    strings_.clear();
    save();
}

}  // namespace eng
