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
    // Where people walk: the zebra crossings (centre, and size on the ground: x and z) and the
    // lamp posts and tree trunks standing on the pavements.
    std::vector<std::pair<eng::Vec3, eng::Vec3>> crossingAreas;
    std::vector<eng::Vec3> posts;
};

constexpr int kPropsLayer = 8;

StreetDressing dressStreets(eng::World& world, const City& city, const nlohmann::json& data);

}  // namespace gameplay_scene
