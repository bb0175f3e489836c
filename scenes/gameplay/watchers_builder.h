#pragma once
// Watchers of the open world: harbour guards by the quay gate, each with a vision cone that
// turns red when it sees the player and a GuardAlert that reacts to it. Placed from the city
// data's "watchers" list ([x, z] and a heading), or at the harbour gate when it has none.
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/world.h"

class EnemyVision;

namespace gameplay_scene {

std::vector<EnemyVision*> buildWatchers(eng::World& world, eng::GameObject* parent,
                                        const nlohmann::json& cityData);

}  // namespace gameplay_scene
