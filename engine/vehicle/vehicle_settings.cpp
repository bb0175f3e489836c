/*
 * Holds the tuning numbers of the driving behaviours and decides, per World, which vehicle counts
 * as the player's. Vehicles are listed in the order they were enabled, and the lookup falls back
 * on that order when no explicit choice holds. A change of behaviour goes through the same lookup,
 * so the top speed changes on that one vehicle alone.
 */
#include "engine/vehicle/vehicle_settings.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/vehicle/vehicle_camera.h"
#include "engine/vehicle/vehicle_controller.h"

namespace eng {

BehaviorPreset VehicleSettings::preset(BehaviorType type) {
    switch (type) {
        case BehaviorType::Racing:  // planted: more grip, little slide, the rear snaps back
            return {200, 1.2f, 1.2f, 0.65f, 0.35f, 0.05f, 6.0f, 0.0f, 0, 1.15f};
        case BehaviorType::Drift:  // a loose rear that throttle keeps sliding
            return {130, 1.05f, 0.9f, 0.55f, 0.6f, 0.65f, 0.9f, 0.85f, 55, 1.7f};
        case BehaviorType::Fun:
            return {120, 1.1f, 1.0f, 0.45f, 0.5f, 0.3f, 2.0f, 0.5f, 40, 1.2f};
        case BehaviorType::Custom:
            break;
    }
    // Custom and values outside the enum end here. The torque scale is left out, so it takes the
    // struct's default of 1.
    return {100, 1.0f, 1.0f, 0.5f, 0.45f, 0.2f, 3.0f, 0.3f, 0};
}

VehicleSystem& VehicleSystem::of(World& world) {
    if (auto* s = world.system<VehicleSystem>()) return *s;
    return world.addSystem<VehicleSystem>();
}

VehicleController* VehicleSystem::activePlayerVehicle() const {
    if (auto* v = chosen_.get(); v && v->isActiveAndEnabled()) return v;
    // Walks backwards: with player cars A then B enabled, B wins, and A is found only if B is
    // inactive.
    for (auto it = enabled_.rbegin(); it != enabled_.rend(); ++it)
        if (auto* v = it->get(); v && v->playerVehicle && v->isActiveAndEnabled()) return v;
    return nullptr;
}

void VehicleSystem::setActivePlayerVehicle(VehicleController* vehicle) {
    chosen_ = vehicle;
}

void VehicleSystem::setBehavior(BehaviorType type) {
    settings.behaviorType = type;
    if (auto* v = activePlayerVehicle()) v->maxSpeed = VehicleSettings::preset(type).topSpeed;
}

VehicleCamera* VehicleSystem::activePlayerCamera() const {
    return camera_.get();
}
void VehicleSystem::cameraEnabled(VehicleCamera* c) {
    camera_ = c;
}
void VehicleSystem::cameraDisabled(VehicleCamera* c) {
    // A camera that was already replaced must not clear its successor, so the order of enabling
    // and disabling during a switch doesn't matter.
    if (camera_.get() == c) camera_.reset();
}

void VehicleSystem::vehicleEnabled(VehicleController* v) {
    // Removing first keeps one entry per vehicle and moves a re-enabled one to the end: A, B
    // becomes B, A.
    vehicleDisabled(v);
    enabled_.emplace_back(v);
    if (v->playerVehicle) chosen_.reset();  // the car just entered takes over
}

void VehicleSystem::vehicleDisabled(VehicleController* v) {
    enabled_.erase(std::remove_if(enabled_.begin(), enabled_.end(),
                                  [v](const Ref<VehicleController>& r) { return !r || r.get() == v; }),
                   enabled_.end());
    if (chosen_.get() == v) chosen_.reset();
}

}  // namespace eng
