#pragma once
// Player cars of the gameplay scene, from the menu's car list: each car twice, a drivable car
// (vehicle controller, TriggerHandler, CarParts) and its parked version ("DemoCar",
// PickableCar with the passenger seat). Also the wheel model templates "Wheels/Wheel0..5".
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/mesh.h"
#include "game/gameplay/GameManager.h"

namespace gameplay_scene {

struct CarLook {
    std::string name;
    std::string style;
    eng::Color body{0.8f, 0.2f, 0.2f, 1};
    eng::Color trim{0.15f, 0.15f, 0.17f, 1};
    float speedRating = 50, handlingRating = 50, accelerationRating = 50;
    bool plain = false;  // a box with a box on top (the city's plain look)
};

// The menu's car list ("menu/cars.json"); one default car when it cannot be read.
std::vector<CarLook> loadCarList(eng::World& world);

// `plain`: tyre and hub only, without the spokes.
void registerWheelTemplates(eng::World& world, bool plain = false);

// Two copies of a mesh as one part (a pair of lamps is one renderer with one material).
eng::MeshRef meshPair(const eng::Mesh& one, eng::Vec3 a, eng::Vec3 b);

// The drivable car (inactive) and the parked car for entry `index`.
PlayerCar buildPlayerCar(eng::World& world, const CarLook& look, int index, eng::Vec3 parkedAt,
                         float parkedYaw);

// A parked car ("DemoCar" with a PickableCar for entry `index`) at the origin.
eng::GameObject* buildParkedCar(eng::World& world, const CarLook& look, int index);

// The shaped body of a traffic car (a hatch, sedan or SUV by `variant`) on a car whose origin
// is on the ground.
void dressTrafficCar(eng::World& world, eng::GameObject* car, eng::Color paint, int variant,
                     bool plain = false);

// The parked car sits this much higher than the drivable car's origin (the ground ray of
// getting out lifts it 0.8 above the ground).
constexpr float kParkedLift = 0.6f;

}  // namespace gameplay_scene
