#pragma once
// The open world's own HUD and helpers: the incoming-call panel, the car offer, the ramp
// button, the continue buttons of a phone-call mission's result, the phone with its apps and
// dial pad, and the spawn points that ride with the player.
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/UIManager_Pro.h"

class MobileController;

namespace gameplay_scene {

// One entry of a phone app: what it shows and the product slot (or bike number) it asks for.
struct PhoneEntry {
    std::string name;
    int slot = 0;
    std::string picture;
    eng::Color tint{1, 1, 1, 1};
};

struct OpenWorldContent {
    std::vector<PhoneEntry> cars;   // the car app (player cars and props)
    std::vector<PhoneEntry> bikes;  // slot = bike number
    std::vector<PhoneEntry> air;
    std::vector<PhoneEntry> offers;  // the four offered cars (slot = player car)
    std::vector<std::string> products;
    std::vector<std::string> codes;  // the dial codes of product slots 0..28
};

// The dial codes: nine "ddd#", fifteen "dddd#" and five "*dddd#", for product slots 0..28.
std::vector<std::string> defaultDialCodes();

MobileController* buildOpenWorldLife(eng::World& w, UIManager_Pro& hud, GameManager& gm,
                                     const OpenWorldContent& content);

}  // namespace gameplay_scene
