/*
 * Turns the text of the garage's stored JSON files into plain structs, touching neither disk nor
 * World. Both public parsers go through parseObject first, then pull typed values out with the
 * eng::jsonnum helpers; a wrong document gives nullopt, while a single bad value only falls back
 * to its default.
 */
#include "game/garage/CarDataFile.h"

#include <climits>
#include <nlohmann/json.hpp>

#include "engine/core/json_number.h"

using nlohmann::json;

namespace garagefiles {

namespace {

json parseObject(const std::string& text, std::string* error) {
    // With exceptions switched off, a syntax error comes back as a discarded value. Failure is
    // reported as a null json, which the callers detect with is_object().
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        if (error) *error = j.is_discarded() ? "not valid JSON" : "not a JSON object";
        return json();
    }
    return j;
}

}  // namespace

std::optional<SaveData> parseCarData(const std::string& text, const std::string& where, std::string* error) {
    json j = parseObject(text, error);
    if (!j.is_object()) return std::nullopt;
    // Indices are range-checked against their catalogs where they are used; here they only
    // have to be whole numbers an int can hold.
    auto index = [&](const char* key) { return eng::jsonnum::intIn(j, key, 0, INT_MIN, INT_MAX, where); };
    SaveData d;
    // A stored -1 passes through here unchanged; CarParts rejects it when it looks the entry up.
    d.CurrentTyerIndex = index("CurrentTyerIndex");
    d.CurrentSpolierIndex = index("CurrentSpolierIndex");
    d.CurrentColorIndex = index("CurrentColorIndex");
    d.CurrentSmokeIndex = index("CurrentSmokeIndex");
    d.TrailLightIndex = index("TrailLightIndex");
    d.NeoIndex = index("NeoIndex");
    d.CurrentRimColor = index("CurrentRimColor");
    d.selectedSpoiler = eng::jsonnum::boolOf(j, "selectedSpoiler", false, where);
    d.SpolierColorIndex = index("SpolierColorIndex");
    return d;
}

std::optional<std::vector<EntryProgress>> parseProgress(const std::string& text, const std::string& where,
                                                        std::string* error) {
    json j = parseObject(text, error);
    if (!j.is_object()) return std::nullopt;
    auto it = j.find("entries");
    if (it == j.end() || !it->is_array()) {
        if (error) *error = "no \"entries\" list";
        return std::nullopt;
    }
    // Progress is matched to catalog entries by position, so each list item yields one element. An
    // empty list is valid.
    std::vector<EntryProgress> out;
    for (const json& p : *it) {
        EntryProgress e;
        e.unlocked = eng::jsonnum::boolOf(p, "Unlocked", false, where);
        e.watched = eng::jsonnum::intIn(p, "watched", 0, 0, kMaxWatched, where);
        out.push_back(e);
    }
    return out;
}

}  // namespace garagefiles
