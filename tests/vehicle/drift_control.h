#pragma once
// A drift driver for bots: a handbrake flick into a left-hand slide, then counter-steer and
// throttle that hold the slide angle near a target. It reads the car as a player sees it
// (heading, direction of travel, speed) and answers with the one input record.
#include <cmath>

#include "engine/physics/rigidbody.h"
#include "engine/vehicle/vehicle_controller.h"

struct DriftControl {
    float targetSlip = 50;               // degrees
    float entrySpeed = 75;               // km/h before the flick
    float maxSpeed = 85;                 // km/h: above it the throttle eases off
    float flickSeconds = 0.35f;          // how long the handbrake is pulled
    float turnIn = 1;                    // steering while it is pulled
    float catchAt = 12;                  // degrees of slip at which the counter-steer starts
    float gain = 0.6f, damping = 0.15f;  // counter-steer per degree of slip error, per degree a second

    bool drifting() const { return phase_ == 2; }
    // Signed slip: positive when the car travels to the right of where it points.
    static float signedSlip(const eng::VehicleController& v) {
        eng::Vec3 f = v.transform().forward(), vel = v.body()->velocity();
        f.y = vel.y = 0;
        if (vel.sqrLength() < 1) return 0;
        return std::atan2(eng::cross(f, vel).y, eng::dot(f, vel)) * eng::kRad2Deg;
    }

    eng::VehicleInput update(const eng::VehicleController& v, float dt) {
        eng::VehicleInput in;
        float speed = v.speed();
        float slip = signedSlip(v);
        float rate = (slip - lastSlip_) / dt;
        lastSlip_ = slip;
        if (phase_ == 0) {  // run up straight
            in.throttle = 1;
            if (speed >= entrySpeed) phase_ = 1, t_ = 0;
            return in;
        }
        t_ += dt;
        if (phase_ == 1) {  // the flick: turn in, pull the handbrake
            in.throttle = 1;
            in.steering = -turnIn;
            in.handbrake = t_ < flickSeconds ? 1.0f : 0.0f;
            if (slip > catchAt || t_ > 1.2f) phase_ = 2;
            return in;
        }
        // Hold: the front wheels point a little inside the direction of travel; more slip than
        // wanted turns them further out (and lifts the throttle), less turns them in.
        float lock = 50;  // the drift preset's lock into a slide
        float angle = slip + gain * (slip - targetSlip) + damping * rate;
        in.steering = eng::clampf(angle / lock, -1, 1);
        in.throttle = slip < targetSlip + 12 && speed < maxSpeed ? 1.0f : 0.35f;
        if (slip < 5 && t_ > 2) phase_ = 0;  // it gripped again: start over
        return in;
    }

  private:
    int phase_ = 0;
    float t_ = 0;
    float lastSlip_ = 0;
};
