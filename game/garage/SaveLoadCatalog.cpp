/*
 * Turns a wheel catalog into JSON text in the preference store and back. Load builds a separate
 * catalog and puts it into data only after the whole text has been read, so a missing or damaged
 * entry leaves data as it was.
 */
#include "game/garage/SaveLoadCatalog.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/world.h"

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
    if (!world().prefs().hasKey(kKey)) return;
    try {
        json j = json::parse(world().prefs().getString(kKey));
        auto loaded = std::make_shared<ChangableWheels>();
        // at() throws when the "wheels" list is absent, while value() fills a missing field with
        // its default; a field of the wrong type still throws, and the catch then drops the whole
        // load.
        for (const json& w : j.at("wheels")) {
            ChangableWheel e;
            e.wheel = w.value("wheel", "");
            e.WheelIcon = w.value("WheelIcon", "");
            e.WheelPrice = w.value("WheelPrice", 0);
            e.totalVideos = w.value("totalVideos", 0);
            e.watchVideo = w.value("watchVideo", 0);
            e.Unlocked = w.value("Unlocked", false);
            loaded->wheels.push_back(e);
        }
        data = loaded;
    } catch (const std::exception& e) {
        eng::Log::error(std::string("Stored wheel catalog \"MyData\" is damaged: ") + e.what());
    }
}
