#include "game/vehicle/VehicleLink.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/vehicle/VehicleLinkStandIn.h"

namespace vehiclelink {

StandIn& StandIn::of(eng::World& world) {
    if (auto* s = world.system<StandIn>()) return *s;
    return world.addSystem<StandIn>();
}

bool controllerIsMobile(eng::World& w) { return StandIn::of(w).mobile; }
int mobileControllerKind(eng::World& w) { return StandIn::of(w).kind; }
void setMobileControllerKind(eng::World& w, int kind) { StandIn::of(w).kind = kind; }
void setBehaviourPreset(eng::World& w, BehaviourPreset p) { StandIn::of(w).preset = p; }
float uiButtonSensitivity(eng::World& w) { return StandIn::of(w).sensitivity; }
float uiButtonGravity(eng::World& w) { return StandIn::of(w).gravity; }
float tiltSensitivity(eng::World& w) { return StandIn::of(w).tilt; }

eng::GameObject* activePlayerVehicle(eng::World& w) { return StandIn::of(w).vehicle.object.get(); }
bool nitroEnabled(eng::World& w) { return StandIn::of(w).vehicle.nitro; }
bool acceptsPlayerInput(eng::World& w) {
    auto& v = StandIn::of(w).vehicle;
    return v.canControl && !v.externalController;
}
void writeInputs(eng::World& w, const DriveCommand& c) {
    auto& v = StandIn::of(w).vehicle;
    v.last = c;
    ++v.writes;
}
float speed(eng::World& w) { return StandIn::of(w).vehicle.speed; }
int gear(eng::World& w) { return StandIn::of(w).vehicle.gear; }
eng::Vec3 physicsVelocity(eng::World& w) { return StandIn::of(w).vehicle.velocity; }
void setCurrentMaxSpeed(eng::World& w, float s) { StandIn::of(w).vehicle.maxSpeed = s; }
bool nextCameraMode(eng::World& w) {
    auto& s = StandIn::of(w);
    if (!s.hasCamera) return false;
    ++s.cameraSwitches;
    return true;
}

eng::GameObject* firstVehicleInScene(eng::World& w) { return StandIn::of(w).vehicle.object.get(); }
float speedOf(eng::GameObject* v) {
    return v ? StandIn::of(v->world()).vehicle.speed : 0.0f;
}
void resetToPreviousCheckpoint(eng::GameObject* v) {
    if (v) ++StandIn::of(v->world()).vehicle.resets;
}

float accelerometerX(eng::World& w) {
    auto* input = eng::Input::of(w);
    return input ? input->acceleration().x : 0.0f;
}
void setQualityLevel(eng::World& w, int level) { StandIn::of(w).quality = level; }

}  // namespace vehiclelink
