/*
 * Lets gameplay code read and change vehicles through plain game objects, keeping the engine's
 * vehicle classes out of the callers. Functions that take a car look up its controller on each
 * call and, when there is none, change nothing or return a neutral result. The ones that take a
 * world go through its VehicleSystem.
 */
#include "game/gameplay/VehicleAccess.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_settings.h"

namespace vehicle_access {

namespace {
eng::VehicleController* controllerOf(eng::GameObject& car) {
    return car.getComponent<eng::VehicleController>();
}
}  // namespace

// The output is filled only on success, so the result must be tested before the values are read.
bool fuel(eng::GameObject& car, Fuel& out) {
    auto* v = controllerOf(car);
    if (!v) return false;
    out.level = v->fuelTank;
    out.capacity = v->fuelTankCapacity;
    return true;
}

void setFuelConsumption(eng::GameObject& car, bool on) {
    if (auto* v = controllerOf(car)) v->fuelConsumption = on;
}

// An object without a controller also reports 0.
int currentGear(eng::GameObject& car) {
    auto* v = controllerOf(car);
    return v ? v->currentGear() : 0;
}

eng::GameObject* activePlayerVehicle(eng::World& world) {
    auto* v = eng::VehicleSystem::of(world).activePlayerVehicle();
    return v ? &v->gameObject() : nullptr;
}

void useMobileControl(eng::World& world) {
    eng::VehicleSystem::of(world).settings.controllerType = eng::ControllerType::Mobile;
}

void setMobileControllerKind(eng::World& world, MobileControllerKind kind) {
    auto& s = eng::VehicleSystem::of(world).settings;
    // Mapping by name keeps the game's enum independent of the order and values in the engine's.
    switch (kind) {
        case MobileControllerKind::SteeringWheel:
            s.mobileController = eng::MobileController::SteeringWheel;
            break;
        case MobileControllerKind::TouchScreen:
            s.mobileController = eng::MobileController::TouchScreen;
            break;
        case MobileControllerKind::Gyro:
            s.mobileController = eng::MobileController::Gyro;
            break;
    }
}

void zeroMotorTorque(eng::GameObject& car) {
    auto* v = controllerOf(car);
    if (!v) return;
    // Respawn uses this so that torque left on the wheels does not push the moved car away.
    for (int i = 0; i < v->wheelCount(); ++i) v->setWheelMotorTorque(i, 0);
}

bool hasVehicleController(eng::GameObject& car) {
    return controllerOf(car) != nullptr;
}

}  // namespace vehicle_access
