/*
 * Passes the driving code's questions and commands on to the engine's vehicle system, so callers
 * deal only in plain values, the link's own enums and GameObject pointers. Nothing is cached:
 * functions about the player's car look up the active vehicle again on each call. With no active
 * car, reads give zero, false or null and writes are dropped, so the HUD needs no check of its
 * own. Functions that take a GameObject treat null, or an object without a vehicle controller, the
 * same way.
 */
#include "game/vehicle/VehicleLink.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/vehicle_camera.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/camera/DrivingViews.h"

namespace vehiclelink {

namespace {
eng::VehicleSettings& settings(eng::World& w) { return eng::VehicleSystem::of(w).settings; }
eng::VehicleController* active(eng::World& w) { return eng::VehicleSystem::of(w).activePlayerVehicle(); }
eng::VehicleController* controllerOf(eng::GameObject* o) {
    return o ? o->getComponent<eng::VehicleController>() : nullptr;
}
}  // namespace

bool controllerIsMobile(eng::World& w) { return settings(w).controllerType == eng::ControllerType::Mobile; }
int mobileControllerKind(eng::World& w) { return static_cast<int>(settings(w).mobileController); }
void setMobileControllerKind(eng::World& w, int kind) {
    // Only the MobileKind range 0 to 3 is cast; with 4 or -1 the present setting stays.
    if (kind < 0 || kind > 3) return;
    settings(w).mobileController = static_cast<eng::MobileController>(kind);
}

// Presets are matched by name rather than cast, so the two enums need not share an order. A value
// outside the four cases ends as Custom.
void setBehaviourPreset(eng::World& w, BehaviourPreset p) {
    eng::BehaviorType t = eng::BehaviorType::Custom;
    switch (p) {
        case BehaviourPreset::Custom: t = eng::BehaviorType::Custom; break;
        case BehaviourPreset::Fun: t = eng::BehaviorType::Fun; break;
        case BehaviourPreset::Drift: t = eng::BehaviorType::Drift; break;
        case BehaviourPreset::Racing: t = eng::BehaviorType::Racing; break;
    }
    // Only the behaviour: the top speed is written by the caller.
    settings(w).behaviorType = t;
}

float uiButtonSensitivity(eng::World& w) { return settings(w).uiButtonSensitivity; }
float uiButtonGravity(eng::World& w) { return settings(w).uiButtonGravity; }
float tiltSensitivity(eng::World& w) { return settings(w).tiltSensitivity; }

eng::GameObject* activePlayerVehicle(eng::World& w) {
    auto* v = active(w);
    return v ? &v->gameObject() : nullptr;
}

bool nitroEnabled(eng::World& w) {
    auto* v = active(w);
    return v && v->useNitro;
}

bool acceptsPlayerInput(eng::World& w) {
    auto* v = active(w);
    return v && v->canControl && !v->externalController;
}

// Replaces all five inputs together, so a default DriveCommand lets go of the pedals and leaves
// boost at 1. acceptsPlayerInput is not consulted here; asking it is up to the caller.
void writeInputs(eng::World& w, const DriveCommand& c) {
    auto* v = active(w);
    if (!v) return;
    v->input.throttle = c.throttle;
    v->input.brake = c.brake;
    v->input.steering = c.steering;
    v->input.handbrake = c.handbrake;
    v->input.boost = c.boost;
}

float speed(eng::World& w) {
    auto* v = active(w);
    return v ? v->speed() : 0.0f;
}

int gear(eng::World& w) {
    auto* v = active(w);
    return v ? v->currentGear() : 0;
}

eng::Vec3 physicsVelocity(eng::World& w) {
    auto* v = active(w);
    auto* rb = v ? v->body() : nullptr;
    return rb ? rb->velocity() : eng::Vec3{};
}

void setCurrentMaxSpeed(eng::World& w, float maxSpeed) {
    if (auto* v = active(w)) v->maxSpeed = maxSpeed;
}

bool nextCameraMode(eng::World& w) {
    // DrivingViews wins when the scene has one. The package's camera is switched only without it,
    // so one press never advances both.
    if (auto* views = w.findObjectOfType<DrivingViews>()) {
        views->next();
        return true;
    }
    auto* cam = eng::VehicleSystem::of(w).activePlayerCamera();
    if (!cam) return false;
    cam->nextMode();
    return true;
}

eng::GameObject* firstVehicleInScene(eng::World& w) {
    // This is whichever controller the search finds, not necessarily the active player vehicle.
    auto* v = w.findObjectOfType<eng::VehicleController>();
    return v ? &v->gameObject() : nullptr;
}

float speedOf(eng::GameObject* vehicle) {
    auto* v = controllerOf(vehicle);
    return v ? v->speed() : 0.0f;
}

void resetToPreviousCheckpoint(eng::GameObject* vehicle) {
    if (auto* v = controllerOf(vehicle)) v->resetToPreviousCheckpoint();
}

float accelerometerX(eng::World& w) {
    auto* input = eng::Input::of(w);
    return input ? input->acceleration().x : 0.0f;
}

void setQualityLevel(eng::World& w, int level) { w.app().qualityLevel = level; }

}  // namespace vehiclelink
