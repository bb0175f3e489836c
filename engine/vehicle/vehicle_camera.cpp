/*
 * Keeps the camera on the driven car. onLateUpdate turns the elapsed time into a blend and hands
 * it to place(), which picks an eye point and a look point for the mode, eases towards the eye
 * point, lets camera extensions adjust the result and writes the transform. Enabling registers
 * with VehicleSystem, then snaps into place without easing. With no vehicle to follow, the camera
 * stays where it is.
 */
#include "engine/vehicle/vehicle_camera.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/render/virtual_camera.h"
#include "engine/vehicle/vehicle_controller.h"

namespace eng {

void VehicleCamera::onEnable() {
    VehicleSystem::of(world()).cameraEnabled(this);
    snap();
}

void VehicleCamera::onDisable() {
    VehicleSystem::of(world()).cameraDisabled(this);
}

VehicleController* VehicleCamera::currentTarget() const {
    if (auto* t = target.get()) return t;
    return VehicleSystem::of(world()).activePlayerVehicle();
}

void VehicleCamera::nextMode() {
    mode = static_cast<Mode>((static_cast<int>(mode) + 1) % 4);
}

void VehicleCamera::snap() {
    place(1.0f);
}

void VehicleCamera::onLateUpdate() {
    float dt = world().time().deltaTime();
    // Exponential easing gives the same catch-up at different frame rates: at followSpeed 8 and
    // 1/60 s, about 12% of the gap closes.
    place(clamp01(1.0f - std::exp(-followSpeed * dt)));
}

void VehicleCamera::place(float blend) {
    VehicleController* car = currentTarget();
    if (!car) return;
    Transform& ct = car->transform();
    Vec3 forward = ct.forward();
    forward.y = 0;
    forward = forward.sqrLength() > 1e-6f ? forward.normalized() : Vec3::forward();
    Vec3 base = ct.position();
    Vec3 wanted, look;
    switch (mode) {
        case Mode::Chase:
            wanted = base - forward * distance + Vec3::up() * height;
            look = base + Vec3::up() * lookHeight;
            break;
        case Mode::Far:
            wanted = base - forward * (distance * 1.8f) + Vec3::up() * (height * 1.8f);
            look = base + Vec3::up() * lookHeight;
            break;
        case Mode::Top:
            // The tiny backward offset keeps the view from being exactly vertical, so lookRotation
            // still has a heading.
            wanted = base + Vec3::up() * (distance * 3.0f) - forward * 0.01f;
            look = base;
            break;
        case Mode::Bumper:
            wanted = ct.transformPoint({0, 1.1f, 2.3f});
            look = wanted + ct.forward() * 10.0f;
            blend = 1.0f;
            break;
    }
    // A full blend or the first placement starts from the wanted point, not from a stale or unset
    // smoothed_.
    Vec3 pos = lerp(blend >= 1.0f || !hasSmoothed_ ? wanted : smoothed_, wanted, blend);
    hasSmoothed_ = true;
    // Extensions on the camera (a collider that keeps it in front of walls) correct the pose
    // after it is solved, as for a virtual camera; the smoothing keeps the uncorrected path.
    CameraState state;
    state.rawPosition = pos;
    state.hasLookAt = true;
    state.lookAt = look;
    state.lookAtObject = &car->gameObject();
    runCameraExtensions(gameObject(), *this, CameraStage::Body, state, world().time().deltaTime());
    smoothed_ = pos;
    pos = state.finalPosition();
    transform().setPosition(pos);
    if ((look - pos).sqrLength() > 1e-6f) transform().setRotation(Quat::lookRotation(look - pos));
}

}  // namespace eng
