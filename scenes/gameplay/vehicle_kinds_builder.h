#pragma once
// The phone's two-wheelers and helicopters: each a drivable vehicle (an engine vehicle of the
// bike or helicopter kind, entered and driven like a car) and its parked version ("DemoCar"
// with a PickableCar), with a template for more parked copies.
#include <string>

#include "engine/core/world.h"
#include "game/gameplay/GameManager.h"

namespace gameplay_scene {

struct KindLook {
    std::string name;
    eng::Color body{0.8f, 0.2f, 0.2f, 1};
    bool sport = true;  // bikes: a sports bike or a cruiser; helicopters: small or large
};

PlayerCar buildBike(eng::World& w, const KindLook& look, int index, eng::Vec3 parkedAt, float yaw);
PlayerCar buildHelicopter(eng::World& w, const KindLook& look, int index, eng::Vec3 parkedAt, float yaw);

}  // namespace gameplay_scene
