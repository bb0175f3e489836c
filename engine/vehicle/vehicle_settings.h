#pragma once
// Run-wide vehicle settings and the vehicle the player drives now, kept per World.
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/system.h"

namespace eng {

class World;
class VehicleController;
class VehicleCamera;

enum class ControllerType { Keyboard, Mobile };
// Numbering used by the game's settings: 0 touch arrows, 1 tilt, 2 steering wheel, 3 joystick.
enum class MobileController { TouchScreen = 0, Gyro = 1, SteeringWheel = 2, Joystick = 3 };
enum class BehaviorType { Custom, Fun, Drift, Racing };

// What a driving behaviour changes on every car: its top speed, tyre grip and how the rear
// lets go and comes back.
struct BehaviorPreset {
    float topSpeed;   // km/h
    float frontGrip;  // multiplier of the car's grip
    float rearGrip;
    float handbrakeGrip;          // rear grip while the handbrake is pulled
    float steerAtSpeed;           // fraction of the steering angle left at top speed
    float powerOversteer = 0.2f;  // share of a driven wheel's side grip that full drive takes away
    float slideRecovery = 3.0f;   // per second: how fast a loose rear grips again after the handbrake
    float throttleHold = 0.3f;    // how much throttle in a slide slows that recovery (0..1)
    float counterSteerLock = 0;   // degrees the wheels may turn into a slide (0: the car's own lock)
    float torqueScale = 1;        // engine pull against the car's own
};

struct VehicleSettings {
    ControllerType controllerType = ControllerType::Keyboard;
    MobileController mobileController = MobileController::TouchScreen;
    BehaviorType behaviorType = BehaviorType::Custom;
    float uiButtonSensitivity = 3.0f;  // how fast a held on-screen pedal rises (per second)
    float uiButtonGravity = 5.0f;      // how fast a released one falls (per second)
    float tiltSensitivity = 2.0f;      // steering per unit of accelerometer x
    int physicsSubSteps = 4;           // simulation sub-steps per fixed step while cars exist

    static BehaviorPreset preset(BehaviorType type);
};

class VehicleSystem : public WorldSystem {
  public:
    static VehicleSystem& of(World& world);

    VehicleSettings settings;

    // The car the player drives: the enabled player car enabled last, unless set.
    VehicleController* activePlayerVehicle() const;
    void setActivePlayerVehicle(VehicleController* vehicle);
    VehicleCamera* activePlayerCamera() const;
    // Sets the behaviour and gives the active player vehicle that behaviour's top speed.
    void setBehavior(BehaviorType type);

  private:
    friend class VehicleController;
    friend class VehicleCamera;
    void vehicleEnabled(VehicleController* v);
    void vehicleDisabled(VehicleController* v);
    void cameraEnabled(VehicleCamera* c);
    void cameraDisabled(VehicleCamera* c);
    std::vector<Ref<VehicleController>> enabled_;
    Ref<VehicleController> chosen_;
    Ref<VehicleCamera> camera_;
};

}  // namespace eng
