#pragma once
// A drivable car on the physics engine's raycast vehicle. Needs a Rigidbody and a chassis
// collider on its object (VehicleController::build adds all three from a CarSpec).
// Game code writes `input` every frame; the controller applies it on each physics step.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/vecmath.h"
#include "engine/vehicle/car_spec.h"
#include "engine/vehicle/vehicle_input.h"
#include "engine/vehicle/vehicle_settings.h"

namespace eng {

class Rigidbody;

struct WheelState {
    Vec3 position;  // wheel centre in world space
    Quat rotation;  // steering and spin
    bool grounded = false;
    float slip = 0;         // 0 gripping .. 1 sliding
    float motorTorque = 0;  // N m this step
    float load = 0;         // N the suspension presses the tyre down with (load transfer shows here)
    std::string groundMaterial;
};

class VehicleController : public Component {
  public:
    VehicleController();
    ~VehicleController() override;

    // Adds the Rigidbody, the chassis BoxCollider and the controller to `object`.
    static VehicleController* build(GameObject& object, const CarSpec& carSpec);

    CarSpec carSpec;                  // read when the car is enabled; rebuild() applies changes
    VehicleInput input;               // this frame's input
    bool canControl = true;           // false: inputs are ignored and the car rolls to a stop
    bool externalController = false;  // driven by something other than the player's controls
    bool playerVehicle = true;        // may become the active player vehicle

    float maxSpeed = 180;  // km/h, the current top speed (behaviour presets write it)
    // Fuel drains with throttle while consumption is on; an empty tank cuts the engine.
    bool fuelConsumption = false;
    float fuelTank = 60;
    float fuelTankCapacity = 60;
    bool useNitro = false;  // nitro enabled: `input.boost` multiplies engine force and top speed

    Color smokeColor{0.8f, 0.8f, 0.8f, 1};
    std::vector<std::pair<std::string, Color>> groundSmokeColors;  // per ground material
    bool smokePreview = false;  // show tyre smoke while standing (garage preview)
    // Objects that show the wheels; they follow the simulated wheels after every frame.
    std::vector<Ref<GameObject>> wheelVisuals;

    void rebuild();

    float speed() const;                       // km/h, never negative
    float forwardSpeed() const;                // km/h, negative when reversing
    int currentGear() const { return gear_; }  // -1 reverse, 0 neutral, 1.. forward
    float engineRpm() const { return rpm_; }
    // Angle between the heading and the direction of travel on the ground plane, degrees.
    float slipAngle() const;
    bool isGrounded() const;
    // Bikes: the lean in degrees (positive: right side down) and whether it lies on its side.
    float leanAngle() const;
    bool fallen() const { return fallen_; }

    int wheelCount() const;
    WheelState wheel(int index) const;
    float wheelMotorTorque(int index) const;
    // Overrides a wheel's drive for the current physics step.
    void setWheelMotorTorque(int index, float torque);
    Color tyreSmokeColor(int index) const;
    bool isSmoking(int index) const;

    // Checkpoints: recorded automatically while the car stands on its wheels, or set.
    void setCheckpoint(Vec3 position, Quat rotation);
    void resetToPreviousCheckpoint();
    Vec3 checkpointPosition() const { return checkpointPos_; }

    Rigidbody* body() const;

  protected:
    void onEnable() override;
    void onDisable() override;
    void onFixedUpdate() override;
    void onLateUpdate() override;
    void onDestroy() override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    void ensureVehicle();
    void applyInput(float dt);
    void balanceBike();
    void fly(float dt);
    bool skidsOnGround() const;
    bool fallen_ = false;
    int gear_ = 0;
    float rpm_ = 0;
    float steer_ = 0;
    float slide_ = 0;  // 0 rear gripping .. 1 as loose as the handbrake makes it
    float reverseHold_ = 0;
    float checkpointTimer_ = 0;
    bool hasCheckpoint_ = false;
    Vec3 checkpointPos_{};
    Quat checkpointRot_{};
};

}  // namespace eng
