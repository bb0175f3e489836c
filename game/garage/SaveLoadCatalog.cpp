/*
 * Keeps a wheel catalog in the preferences as one JSON text, an object whose "wheels" array holds
 * one object per wheel. Save and Load must agree on the key and the field names, so a rename has
 * to be made in both.
 */
#include "game/garage/SaveLoadCatalog.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_number.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/garage/CarDataFile.h"

using nlohmann::json;

namespace {
constexpr const char* kKey = "MyData";
}

void SaveLoadCatalog::Save() {
    data = std::make_shared<ChangableWheels>();
    json wheels = json::array();
    for (const auto& w : data->wheels)
        wheels.push_back({{"wheel", w.wheel},
                          {"WheelIcon", w.WheelIcon},
                          {"WheelPrice", w.WheelPrice},
                          {"totalVideos", w.totalVideos},
                          {"watchVideo", w.watchVideo},
                          {"Unlocked", w.Unlocked}});
    world().prefs().setString(kKey, json{{"wheels", wheels}}.dump());
}

void SaveLoadCatalog::Load() {
    // With nothing stored, data stays as it was, which may be null.
    if (!world().prefs().hasKey(kKey)) return;
    try {
        json j = json::parse(world().prefs().getString(kKey));
        // Filled apart from data and handed over only after the last wheel was read. A parse
        // error, a missing "wheels" array or a text field of the wrong type throws, and data then
        // keeps its former catalog instead of a half-read one.
        auto loaded = std::make_shared<ChangableWheels>();
        for (const json& w : j.at("wheels")) {
            ChangableWheel e;
            e.wheel = w.value("wheel", "");
            e.WheelIcon = w.value("WheelIcon", "");
            const std::string where = "Stored wheel catalog \"MyData\"";
            e.WheelPrice = eng::jsonnum::intIn(w, "WheelPrice", 0, 0, 1000000000, where);
            e.totalVideos = eng::jsonnum::intIn(w, "totalVideos", 0, 0, garagefiles::kMaxWatched, where);
            e.watchVideo = eng::jsonnum::intIn(w, "watchVideo", 0, 0, garagefiles::kMaxWatched, where);
            e.Unlocked = eng::jsonnum::boolOf(w, "Unlocked", false, where);
            loaded->wheels.push_back(e);
        }
        data = loaded;
    } catch (const std::exception& e) {
        eng::Log::error(std::string("Stored wheel catalog \"MyData\" is damaged: ") + e.what());
    }
}
