#pragma once
// The gameplay city from "gameplay/city.json": ground, street grid with pavements and
// markings, buildings, the park, the car park, the harbour with its water volumes and
// respawn points, ramps and hurdles.
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/world.h"

namespace gameplay_scene {

struct City {
    eng::GameObject* root = nullptr;
    eng::GameObject* characterSpawn = nullptr;
    eng::GameObject* dummyCarSpawn = nullptr;
    eng::GameObject* selectedCarPos = nullptr;
    std::vector<eng::GameObject*> respawnPoints;
    std::vector<eng::GameObject*> waterVolumes;
    std::vector<eng::GameObject*> hurdles;
    // The drift arena east of the city, reached along the southern avenue.
    eng::Vec3 driftCenter{240, 0, -240};
    float driftSize = 50;
    // Where parked car k stands: first + k * step.
    eng::Vec3 parkedFirst, parkedStep;
    float parkedYaw = 0;
    // Street centre-line grid, for the navigation and the traffic.
    float origin = -200, spacing = 80, roadWidth = 14;
    int nodes = 6;
    // Built in the plain look: plain boxes for buildings and cars, no street dressing.
    bool plain = false;
};

// `plain`: the look the city had before it was dressed (coloured boxes with a band of windows,
// no roofs), kept as the render benchmark's yardstick ("--set gameplay.plain=1").
City buildCity(eng::World& world, const nlohmann::json& data, bool plain = false);

// Position of intersection (i, j) of the street grid.
inline eng::Vec3 gridNode(const City& c, float i, float j) {
    return {c.origin + c.spacing * i, 0, c.origin + c.spacing * j};
}

}  // namespace gameplay_scene
