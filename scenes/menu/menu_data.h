#pragma once
// The menu's content from assets/menu/*.json, with defaults for anything missing.
#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/vecmath.h"

namespace eng {
class World;
}

namespace scenes::menu {

struct CarData {
    std::string name = "Car";
    std::string style = "sedan";  // hatch, sedan, suv, pickup, muscle, sports, van
    int price = 0;
    // Four values, the same number as the stat bars buildCarPanel creates.
    std::array<float, 4> specs{50, 50, 50, 50};
    eng::Color body{0.8f, 0.2f, 0.2f, 1};
    eng::Color trim{0.15f, 0.15f, 0.17f, 1};
};

struct CharacterData {
    std::string name = "Driver";
    std::string build = "regular";  // slim, regular, broad
    int price = 0;
    std::array<float, 3> specs{50, 50, 50};
    eng::Color skin{0.9f, 0.75f, 0.6f, 1}, shirt{0.2f, 0.4f, 0.9f, 1}, pants{0.15f, 0.15f, 0.25f, 1},
        hair{0.2f, 0.15f, 0.1f, 1};
};

struct ModeData {
    // Passed to MenuManager::ModeNum when the card is pressed; the big number on the card is the
    // list position plus one instead.
    int index = 0;
    std::string name, description;
    eng::Color color{0.16f, 0.52f, 0.96f, 1};
    // True leads to the level list, false starts the current level straight from the card.
    bool opensLevels = true;
};

struct OfferData {
    int num = 0;
    int coins = 0;
    std::string caption;
};

struct MenuData {
    std::vector<CarData> cars;
    std::vector<std::string> carSpecCaptions;
    std::vector<CharacterData> characters;
    std::vector<std::string> characterSpecCaptions;
    std::vector<std::string> levelNames;  // entry i: level i + 1
    std::vector<ModeData> modes;
    int driftLevels = 10;
    std::vector<OfferData> offers;
    std::vector<std::string> dayLabels;
    float countdownStartSeconds = 86400;
    // The gameplay loading indicator: seconds per percentage step, and the open world's wait.
    float loadingSpeed = 0.1f;
    float playDelaySeconds = 5.0f;
    std::string storeAddress, developerId, privacyPolicy, terms;
    nlohmann::json texts = nlohmann::json::object();

    std::string text(const std::string& key, const std::string& fallback) const;
    std::vector<std::string> textList(const std::string& key, std::vector<std::string> fallback) const;
};

MenuData loadMenuData(eng::World& world);

// Addresses only, for the privacy scene.
struct LinkData {
    std::string storeAddress, developerId, privacyPolicy, terms;
};
LinkData loadLinks(eng::World& world);

}  // namespace scenes::menu
