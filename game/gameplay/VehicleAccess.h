#pragma once
// The few things the gameplay code asks of the vehicle package, in one place.
#include "engine/core/vecmath.h"
#include "game/gameplay/UIManager_Pro.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace vehicle_access {

struct Fuel {
    float level = 0;
    float capacity = 0;
};

// False when the object carries no vehicle controller.
bool fuel(eng::GameObject& car, Fuel& out);
void setFuelConsumption(eng::GameObject& car, bool on);
int currentGear(eng::GameObject& car);
// The vehicle the package treats as the player's (the active one the player drives).
eng::GameObject* activePlayerVehicle(eng::World& world);
// Touch controls, and which touch layout.
void useMobileControl(eng::World& world);
void setMobileControllerKind(eng::World& world, MobileControllerKind kind);
// Stops the wheels' drive (after a teleport).
void zeroMotorTorque(eng::GameObject& car);
bool hasVehicleController(eng::GameObject& car);

}  // namespace vehicle_access
