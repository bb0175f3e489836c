/*
 * Reads the menu's JSON files into plain structs. loadObject turns each file into a JSON object,
 * small typed readers pull single values out of it, and loadMenuData runs them over one file after
 * another to fill a MenuData. The readers return the caller's fallback when a key is absent or
 * holds another type, so the defaults sit at the call sites and in the structs. Cars, characters,
 * levels, modes and day labels always end up with at least one entry; the offers may stay empty.
 */
#include "scenes/menu/menu_data.h"

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace scenes::menu {
namespace {

using nlohmann::json;

// A file that fails to load, or whose top level is not an object, becomes an empty object, so
// every later lookup misses and takes its default.
json loadObject(eng::World& world, const std::string& path) {
    auto j = eng::assets::loadJson(world, path);
    if (j && j->is_object()) return *j;
    eng::Log::warning("Menu data " + path + " is missing or not an object; using defaults");
    return json::object();
}

// Every entry must be a number, even those past the third. Alpha is always 1: [0.2, 0.4, 0.9, 0.5]
// gives {0.2, 0.4, 0.9, 1}.
eng::Color color(const json& j, const char* key, eng::Color fallback) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() < 3) return fallback;
    for (auto& v : *it)
        if (!v.is_number()) return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), 1};
}

template <class T>
T num(const json& j, const char* key, T fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<T>() : fallback;
}

std::string str(const json& j, const char* key, const std::string& fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Fills by position and leaves a slot alone when its entry is absent or not a number. Over
// defaults of 50, [80, "x", 60] gives 80, 50, 60, 50.
template <size_t N>
void specs(const json& j, std::array<float, N>& out) {
    auto it = j.find("specs");
    if (it == j.end() || !it->is_array()) return;
    for (size_t i = 0; i < N && i < it->size(); ++i)
        if ((*it)[i].is_number()) out[i] = (*it)[i].get<float>();
}

// Entries that are not strings are dropped and later ones move up. A list with no strings left
// counts as missing.
std::vector<std::string> strings(const json& j, const char* key, std::vector<std::string> fallback) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return fallback;
    std::vector<std::string> out;
    for (auto& v : *it)
        if (v.is_string()) out.push_back(v.get<std::string>());
    return out.empty() ? fallback : out;
}

// The result refers into j or to the shared empty array, so j must outlive the loop over it; pass
// a named variable, not a temporary.
const json& array(const json& j, const char* key) {
    static const json empty = json::array();
    auto it = j.find(key);
    return it != j.end() && it->is_array() ? *it : empty;
}

}  // namespace

std::string MenuData::text(const std::string& key, const std::string& fallback) const {
    return str(texts, key.c_str(), fallback);
}

std::vector<std::string> MenuData::textList(const std::string& key, std::vector<std::string> fallback) const {
    return strings(texts, key.c_str(), std::move(fallback));
}

LinkData loadLinks(eng::World& world) {
    json links = loadObject(world, "menu/links.json");
    // Filled by position in LinkData's field order. All four are strings, so a swapped pair would
    // still compile.
    return {str(links, "store", ""), str(links, "developerId", ""), str(links, "privacyPolicy", ""),
            str(links, "terms", "")};
}

MenuData loadMenuData(eng::World& world) {
    MenuData d;
    json cars = loadObject(world, "menu/cars.json");
    d.carSpecCaptions = strings(cars, "specCaptions", {"TOP SPEED", "HANDLING", "ACCELERATION", "BRAKING"});
    for (auto& c : array(cars, "cars")) {
        if (!c.is_object()) continue;
        CarData car;
        // A fresh CarData supplies the fallbacks, so the car defaults are changed in the struct.
        car.name = str(c, "name", car.name);
        car.style = str(c, "style", car.style);
        car.price = std::max(0, num(c, "price", 0));
        specs(c, car.specs);
        car.body = color(c, "body", car.body);
        car.trim = color(c, "trim", car.trim);
        d.cars.push_back(car);
    }
    // Keeps the list from being empty by adding one default car.
    if (d.cars.empty()) d.cars.push_back(CarData{});

    json people = loadObject(world, "menu/characters.json");
    d.characterSpecCaptions = strings(people, "specCaptions", {"SPEED", "AGILITY", "STAMINA"});
    for (auto& c : array(people, "characters")) {
        if (!c.is_object()) continue;
        CharacterData p;
        p.name = str(c, "name", p.name);
        p.build = str(c, "build", p.build);
        p.price = std::max(0, num(c, "price", 0));
        specs(c, p.specs);
        p.skin = color(c, "skin", p.skin);
        p.shirt = color(c, "shirt", p.shirt);
        p.pants = color(c, "pants", p.pants);
        p.hair = color(c, "hair", p.hair);
        d.characters.push_back(p);
    }
    if (d.characters.empty()) d.characters.push_back(CharacterData{});

    json levels = loadObject(world, "menu/levels.json");
    // The number counts the names taken so far, so a skipped entry leaves no gap.
    for (auto& l : array(levels, "levels"))
        if (l.is_object())
            d.levelNames.push_back(str(l, "name", "Level " + std::to_string(d.levelNames.size() + 1)));
    // Three names in the file are followed by "Level 4" to "Level 10"; a longer list is kept
    // whole.
    while (d.levelNames.size() < 10)
        d.levelNames.push_back("Level " + std::to_string(d.levelNames.size() + 1));
    for (auto& m : array(levels, "modes")) {
        if (!m.is_object()) continue;
        ModeData mode;
        mode.index = num(m, "index", 0);
        mode.name = str(m, "name", "MODE");
        mode.description = str(m, "description", "");
        mode.color = color(m, "color", mode.color);
        mode.opensLevels = m.value("opensLevels", true);
        d.modes.push_back(mode);
    }
    if (d.modes.empty())
        d.modes.push_back({0, "OPEN WORLD", "Roam the city freely", {0.16f, 0.52f, 0.96f, 1}, false});
    // The upper bound matches the ten names guaranteed above, so each drift level has a name.
    d.driftLevels = std::clamp(num(levels, "driftLevels", 10), 1, 10);
    d.loadingSpeed = std::max(0.0f, num(levels, "loadingSpeed", d.loadingSpeed));
    d.playDelaySeconds = std::max(0.0f, num(levels, "playDelaySeconds", d.playDelaySeconds));

    json store = loadObject(world, "menu/store.json");
    for (auto& o : array(store, "rewardedOffers"))
        if (o.is_object()) d.offers.push_back({num(o, "num", 0), num(o, "coins", 0), str(o, "caption", "")});

    json rewards = loadObject(world, "menu/rewards.json");
    // The fallback covers a list without strings; a shorter one is topped up to seven below.
    d.dayLabels =
        strings(rewards, "dayLabels", {"DAY 1", "DAY 2", "DAY 3", "DAY 4", "DAY 5", "DAY 6", "DAY 7"});
    while (d.dayLabels.size() < 7) d.dayLabels.push_back("DAY " + std::to_string(d.dayLabels.size() + 1));
    // One day in seconds.
    d.countdownStartSeconds = num(rewards, "countdownStartSeconds", 86400.0f);

    LinkData links = loadLinks(world);
    d.storeAddress = links.storeAddress;
    d.developerId = links.developerId;
    d.privacyPolicy = links.privacyPolicy;
    d.terms = links.terms;

    // Kept as raw JSON because text() and textList() look keys up when called.
    d.texts = loadObject(world, "menu/texts.json");
    return d;
}

}  // namespace scenes::menu
