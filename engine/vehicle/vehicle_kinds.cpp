// The vehicle kinds beside the car, on the same input record: the two-wheeler, whose rider
// balances it and leans into turns (and loses it when tipped too far or too slow), and the
// helicopter, which lifts, yaws, pitches and rolls, and rests on its skids on flat ground.
#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/vehicle_controller.h"

namespace eng {

namespace {
constexpr float kGravity = 9.81f;
// Below the balance speed the rider puts a foot down: a bike tilted less than this stays up.
constexpr float kFootDownAngle = 20.0f;

Vec3 flat(Vec3 v) {
    v.y = 0;
    return v.sqrLength() > 1e-8f ? v.normalized() : Vec3{};
}

// Eases the angular velocity's component along `axis` toward `want` (rad/s).
Vec3 easeAbout(Vec3 w, Vec3 axis, float want, float blend) {
    float now = dot(w, axis);
    return w + axis * ((want - now) * blend);
}
}  // namespace

float VehicleController::leanAngle() const {
    // Positive: the bike's right side is down (leaning into a right turn).
    return std::asin(clampf(-transform().right().y, -1, 1)) * kRad2Deg;
}

void VehicleController::balanceBike() {
    Rigidbody* rb = body();
    if (!rb || rb->isKinematic()) return;
    Vec3 up = transform().up(), fwd = transform().forward();
    float tilt = std::acos(clampf(up.y, -1, 1)) * kRad2Deg;
    if (tilt > carSpec.fallAngle) fallen_ = true;
    if (fallen_) {
        // On its side: the engine stalls until the bike stands upright again (a reset).
        if (tilt < 10) fallen_ = false;
        for (int i = 0; i < wheelCount(); ++i) setWheelMotorTorque(i, 0);
        return;
    }
    float v = std::max(0.0f, forwardSpeed() / 3.6f);
    if (v < carSpec.balanceSpeed && tilt > kFootDownAngle) return;  // too slow to catch it
    // The rider's lean: into the turn, deeper with speed; upright when slow.
    float share = clamp01((v - carSpec.balanceSpeed) / 8.0f);
    float target = clampf(steer_, -1, 1) * carSpec.leanMax * share * kDeg2Rad;
    Vec3 side = flat(transform().right());
    Vec3 wantUp = (Vec3::up() * std::cos(target) + side * std::sin(target)).normalized();
    float wantRate = dot(cross(up, wantUp), fwd) * 8.0f;
    rb->setAngularVelocity(easeAbout(rb->angularVelocity(), fwd, wantRate, 1.0f));
}

bool VehicleController::skidsOnGround() const {
    Rigidbody* rb = body();
    if (!rb) return false;
    RaycastHit hit;
    Vec3 from = transform().position() + transform().up() * 0.3f;
    auto& physics = PhysicsSystem::of(const_cast<VehicleController*>(this)->world());
    return physics.raycast(from, -transform().up(), hit, 0.3f + carSpec.skidClearance, kAllLayers,
                           QueryTriggerInteraction::Ignore, &gameObject());
}

void VehicleController::fly(float dt) {
    Rigidbody* rb = body();
    if (!rb || rb->isKinematic()) return;
    VehicleInput in = canControl ? input : VehicleInput{};
    float lift = clampf(in.lift, -1, 1);
    if (in.any() || lift != 0) rb->wakeUp();
    bool grounded = skidsOnGround();
    if (fuelConsumption && (!grounded || lift > 0))
        fuelTank = std::max(0.0f, fuelTank - carSpec.fuelPerSecond * 0.4f * dt);
    fuelTank = std::min(fuelTank, fuelTankCapacity);
    bool engineOn = !fuelConsumption || fuelTank > 0;
    gear_ = 0;
    rpm_ = engineOn ? 800.0f + 5000.0f * clamp01(0.5f + 0.5f * lift) : 0.0f;

    // Collective: hold the climb rate the lift input asks for (0: hover where it is).
    Vec3 v = rb->velocity();
    float wantVy = lift * (lift > 0 ? carSpec.climbRate : carSpec.climbRate * 0.7f);
    float accel = kGravity + (wantVy - v.y) * 2.5f;
    bool resting = grounded && lift <= 0;
    if (resting) accel = std::min(accel, kGravity * 0.5f);  // settles on its skids
    accel = engineOn ? clampf(accel, 0, 2.2f * kGravity) : 0.0f;
    Vec3 up = transform().up();
    rb->addForce(up * (rb->mass() * accel / std::max(0.5f, up.y)));

    // Attitude: nose down to fly forward (gas), up to brake; bank with the steering and the
    // roll input; yaw with the steering. Level on the ground.
    float pitch = grounded ? 0.0f : clampf(in.throttle - in.brake, -1, 1) * carSpec.maxPitch * kDeg2Rad;
    float roll = grounded ? 0.0f : clampf(in.roll + 0.5f * in.steering, -1, 1) * carSpec.maxRoll * kDeg2Rad;
    float step = carSpec.steerSpeed * dt;
    steer_ += clampf(clampf(in.steering, -1, 1) - steer_, -step, step);
    Vec3 fwd = flat(transform().forward()), side = flat(transform().right());
    Vec3 wantUp = (Vec3::up() + fwd * std::tan(pitch) + side * std::tan(roll)).normalized();
    Vec3 w = rb->angularVelocity();
    Vec3 level = cross(up, wantUp) * 4.0f;
    Vec3 yaw = Vec3::up() * (resting ? 0.0f : steer_ * carSpec.yawRate * kDeg2Rad);
    Vec3 want = level + yaw;
    float blend = std::min(1.0f, 8.0f * dt);
    rb->setAngularVelocity(w + (want - w) * blend);

    // The air slows it; resting, the skids hold it where it landed.
    Vec3 horizontal{v.x, 0, v.z};
    rb->addForce(horizontal * (-rb->mass() * (resting ? 4.0f : 0.25f)));
}

}  // namespace eng
