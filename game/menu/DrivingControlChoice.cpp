/*
 * Keeps one DrivingControlChoice per world, added on first use by either function, so reading
 * before anything was set gives TouchScreenButtons.
 */
#include "game/menu/DrivingControlChoice.h"

#include "engine/core/world.h"

DrivingControlChoice& DrivingControlChoice::of(eng::World& world) {
    if (auto* s = world.system<DrivingControlChoice>()) return *s;
    return world.addSystem<DrivingControlChoice>();
}

void setMobileControllerKind(eng::World& world, MobileControllerKind kind) { DrivingControlChoice::of(world).kind = kind; }

MobileControllerKind mobileControllerKind(eng::World& world) { return DrivingControlChoice::of(world).kind; }
