#pragma once
// A driver that uses only the on-screen controls: it puts fingers on the pedals and the wheel
// (or taps the arrows, or tilts the device) through the input system, exactly as a player's
// thumbs would. The level bot steers it toward each checkpoint in turn.
#include "engine/core/component.h"
#include "engine/core/vecmath.h"
#include "scenes/driving/DrivingControls.h"

namespace scenes::driving {

class OnScreenDriver : public eng::Component {
  public:
    DrivingControls controls;
    bool hasTarget = false;
    eng::Vec3 target;
    float cruiseSpeed = 60;    // the vehicle's speed unit
    float fullLockAngle = 35;  // degrees off the target for full steering
    float brakeAngle = 70;     // slow down for sharper turns than this
    float brakeAboveSpeed = 35;
    float brakeOverCruise = 8;  // brake when this much faster than the cruise speed

    void driveTo(eng::Vec3 point) {
        target = point;
        hasTarget = true;
        manual_ = false;
    }
    void stop() { hasTarget = false; }
    // Holds the controls as told instead of steering to a point (a drift or parking bot decides).
    void hold(float steering, bool gas, bool brake, bool handbrake) {
        manual_ = true;
        hasTarget = true;
        steer_ = eng::clampf(steering, -1, 1);
        gas_ = gas;
        brake_ = brake;
        handbrake_ = handbrake;
    }
    // The steering the bot wants now, -1..1 (also the wheel drag it holds).
    float wantedSteering() const { return steer_; }

    // Steering toward a point for a car at `position` heading `forward`, -1..1.
    static float steeringToward(eng::Vec3 position, eng::Vec3 forward, eng::Vec3 point, float fullLockAngle);

  protected:
    void onUpdate() override;
    void onDisable() override;

  private:
    enum Finger { Gas = 41, Steer = 42, Brake = 43, Left = 44, Right = 45, Handbrake = 46 };
    void finger(Finger id, bool down, eng::Vec2 at);
    void releaseAll();
    bool down_[6] = {false, false, false, false, false, false};
    bool lifted_[6] = {false, false, false, false, false, false};
    bool manual_ = false, gas_ = false, brake_ = false, handbrake_ = false;
    eng::Vec2 wheelPress_;
    float steer_ = 0;
};

}  // namespace scenes::driving
