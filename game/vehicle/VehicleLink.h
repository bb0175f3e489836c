#pragma once
// Everything the driving HUD, nitro and drift counter need from the vehicle package, in one
// place, so the rest of the driving code reads the same whatever the package looks like.
#include "engine/core/vecmath.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace vehiclelink {

// The vehicle package's mobile controller kinds.
enum MobileKind : int { TouchArrows = 0, Tilt = 1, SteeringWheel = 2, Joystick = 3 };
enum class BehaviourPreset { Custom, Fun, Drift, Racing };

// One frame's inputs for the player's car.
struct DriveCommand {
    float throttle = 0;
    float brake = 0;
    float steering = 0;
    float handbrake = 0;
    float boost = 1;
};

// ---- Global settings
bool controllerIsMobile(eng::World& world);
int mobileControllerKind(eng::World& world);
void setMobileControllerKind(eng::World& world, int kind);
void setBehaviourPreset(eng::World& world, BehaviourPreset preset);
float uiButtonSensitivity(eng::World& world);
float uiButtonGravity(eng::World& world);
float tiltSensitivity(eng::World& world);

// ---- The active player vehicle
eng::GameObject* activePlayerVehicle(eng::World& world);
bool nitroEnabled(eng::World& world);
// False while the car cannot be controlled or an outside controller (AI, cutscene) drives it.
bool acceptsPlayerInput(eng::World& world);
void writeInputs(eng::World& world, const DriveCommand& command);
float speed(eng::World& world);              // the package's speed unit
int gear(eng::World& world);                 // -1 reverse, 0 neutral, 1.. forward gears
eng::Vec3 physicsVelocity(eng::World& world);  // world units per second
// Top speed of the vehicle controller's current instance (not of every car).
void setCurrentMaxSpeed(eng::World& world, float maxSpeed);
// Asks the active player camera to switch to its next mode; false when there is none.
bool nextCameraMode(eng::World& world);

// ---- First vehicle controller in the scene (the ring level's reset button)
eng::GameObject* firstVehicleInScene(eng::World& world);
float speedOf(eng::GameObject* vehicle);
void resetToPreviousCheckpoint(eng::GameObject* vehicle);

// ---- Device
float accelerometerX(eng::World& world);
void setQualityLevel(eng::World& world, int level);

}  // namespace vehiclelink
