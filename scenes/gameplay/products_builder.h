#pragma once
// What the phone spawns besides the player cars: jump ramps, cones, barriers, crates, a
// container (templates "Props/..."), and the phone's product table of 40 slots.
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/gameplay/GameManager.h"

namespace gameplay_scene {

void registerPropTemplates(eng::World& world);

// One template path per product slot 0..39: the parked player cars first, props, the air
// vehicles and the bikes (slots 36..39), from the scene's vehicle list.
std::vector<std::string> phoneProducts(const std::vector<PlayerCar>& vehicles, int cars,
                                       const std::vector<int>& airVehicles, const std::vector<int>& bikes);

}  // namespace gameplay_scene
