#pragma once
// Street furniture generated from the city grid: zebra crossings at the intersections, street
// lamps and trees along the pavements, benches and paths in the park. Purely visual: nothing
// here has a collider, so the streets drive as before.
#include <nlohmann/json.hpp>

#include "engine/render/material.h"
#include "scenes/gameplay/city_builder.h"

namespace gameplay_scene {

struct StreetDressing {
    eng::GameObject* root = nullptr;
    int lamps = 0, trees = 0, benches = 0, crossings = 0;
    eng::MaterialRef lampGlow;  // the lamp heads' material, glowing at night
};

constexpr int kPropsLayer = 8;

StreetDressing dressStreets(eng::World& world, const City& city, const nlohmann::json& data);

}  // namespace gameplay_scene
