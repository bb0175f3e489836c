#pragma once
// A small test city for driving and walking around: ground, a grid of streets between
// building blocks, a ramp, a pond, traffic loops round the blocks, a player car and the
// walking character. Used by the sandbox mode and by the physics benchmarks.
#include <vector>

#include "engine/core/vecmath.h"

namespace eng {
class World;
class GameObject;
class VehicleController;
class ThirdPersonCharacter;
}  // namespace eng

namespace scenes {

struct SandboxCityOptions {
    int blocks = 4;          // blocks per side
    float blockSize = 60;    // m, building footprint
    float streetWidth = 20;  // m
    int trafficCars = 8;
    bool playerCar = true;
    bool character = true;
    bool visuals = true;  // mesh renderers (benchmarks leave them out)
};

struct SandboxCity {
    float size = 0;  // side of the square ground, m
    eng::VehicleController* car = nullptr;
    eng::ThirdPersonCharacter* walker = nullptr;
    std::vector<eng::GameObject*> buildings;
    eng::Vec3 carStart;
};

SandboxCity buildSandboxCity(eng::World& world, const SandboxCityOptions& options = {});

}  // namespace scenes
