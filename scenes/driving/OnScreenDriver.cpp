/*
 * Turns a target point, or values held by a caller, into touches and tilt readings for the input
 * system. Each update first lifts touches whose control does not report being held, then works the
 * pedals, and last steers in whichever control mode is active. The down_ flags remember which
 * touches are out, so a press or release is sent only when that state changes.
 */
#include "scenes/driving/OnScreenDriver.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/vehicle/PedalButton.h"
#include "game/vehicle/TouchSteering.h"
#include "game/vehicle/VehicleLink.h"

namespace scenes::driving {

// With a lock of 35, a point 17.5 degrees to the right gives 0.5, and one 70 degrees off gives 2,
// clamped to 1. Height is ignored, and a point at the car or straight above it gives 0.
float OnScreenDriver::steeringToward(eng::Vec3 pos, eng::Vec3 fwd, eng::Vec3 point, float lock) {
    eng::Vec3 to = point - pos;
    to.y = 0;
    fwd.y = 0;
    if (to.sqrLength() < 1e-6f || fwd.sqrLength() < 1e-6f) return 0;
    // Signed angle about +Y: positive when the point lies to the right (+X of a +Z heading).
    float angle = std::atan2(eng::cross(fwd, to).y, eng::dot(fwd, to)) * eng::kRad2Deg;
    return eng::clampf(angle / (lock > 0 ? lock : 1), -1, 1);
}

// Slots run from Gas (41, slot 0) to Handbrake (46, slot 5), so the Finger ids must stay
// consecutive with Gas first.
void OnScreenDriver::finger(Finger id, bool down, eng::Vec2 at) {
    auto& in = eng::Input::ensure(world());
    bool& was = down_[id - Gas];
    if (down && !was && lifted_[id - Gas]) return;  // a lifted finger comes down next frame
    if (down && !was) in.touchDown(id, at);
    if (!down && was) in.touchUp(id, at);
    was = down;
}

void OnScreenDriver::releaseAll() {
    auto& in = eng::Input::ensure(world());
    for (int i = 0; i < 6; ++i)
        if (down_[i]) {
            in.touchUp(Gas + i, {});
            down_[i] = false;
        }
}

void OnScreenDriver::onDisable() {
    releaseAll();
}

void OnScreenDriver::onUpdate() {
    auto& w = world();
    auto* car = vehiclelink::activePlayerVehicle(w);
    if (!car || !hasTarget || !controls.gas) {
        releaseAll();
        return;
    }
    auto& in = eng::Input::ensure(w);
    eng::Vec2 screen = in.screenSize();
    auto at = [&](auto* control) { return screenPointOf(control->gameObject(), screen); };

    // A finger that went down before its control was on screen holds nothing: lift it and
    // press again, as a player would.
    for (bool& l : lifted_) l = false;
    auto retry = [&](Finger id, bool holding) {
        if (down_[id - Gas] && !holding) {
            in.touchUp(id, {});
            down_[id - Gas] = false;
            lifted_[id - Gas] = true;
        }
    };
    retry(Gas, controls.gas->pressing);
    if (controls.brake) retry(Brake, controls.brake->pressing);
    if (controls.left) retry(Left, controls.left->pressing);
    if (controls.right) retry(Right, controls.right->pressing);
    if (controls.wheel)
        retry(Steer, controls.wheel->held() || vehiclelink::mobileControllerKind(w) == vehiclelink::Tilt);

    if (controls.handbrake) retry(Handbrake, controls.handbrake->pressing);
    if (manual_) {
        finger(Gas, gas_, at(controls.gas));
        finger(Brake, brake_, at(controls.brake));
    } else {
        steer_ =
            steeringToward(car->transform().position(), car->transform().forward(), target, fullLockAngle);
        float speed = vehiclelink::speed(w);
        float turn = std::fabs(steer_) * fullLockAngle;
        // Between the two speed limits the car coasts: with the defaults, 64 is too fast for gas
        // (below 60) and too slow for the brake (above 68).
        bool braking =
            (turn > brakeAngle && speed > brakeAboveSpeed) || speed > cruiseSpeed + brakeOverCruise;
        finger(Gas, !braking && speed < cruiseSpeed, at(controls.gas));
        finger(Brake, braking, at(controls.brake));
    }
    if (controls.handbrake) finger(Handbrake, manual_ && handbrake_, at(controls.handbrake));

    switch (vehiclelink::mobileControllerKind(w)) {
        case vehiclelink::SteeringWheel: {
            auto* wheel = controls.wheel;
            // The press point is taken only while the finger is up and then kept, so the drag
            // below is measured from one fixed spot.
            if (!down_[Steer - Gas]) wheelPress_ = at(wheel);
            finger(Steer, true, wheelPress_);
            in.touchMove(Steer, wheelPress_ + eng::Vec2{steer_ * wheel->dragRange, 0});
            finger(Left, false, {});
            finger(Right, false, {});
            break;
        }
        case vehiclelink::Tilt: {
            float sensitivity = vehiclelink::tiltSensitivity(w);
            float x = eng::clampf(steer_ / (sensitivity > 0 ? sensitivity : 1), -1, 1);
            // The z part completes a unit vector: at x 0.6 it is -0.8. Clamping x first keeps the
            // square root real.
            in.sensorAcceleration({x, 0, -std::sqrt(1 - x * x)});
            finger(Steer, false, wheelPress_);
            break;
        }
        default:  // arrows: hold the side the target is on
            finger(Steer, false, wheelPress_);
            // Steering between -0.15 and 0.15 presses neither arrow; with a lock of 35 that is
            // about 5 degrees either way.
            finger(Left, steer_ < -0.15f, at(controls.left));
            finger(Right, steer_ > 0.15f, at(controls.right));
            break;
    }
}

}  // namespace scenes::driving
