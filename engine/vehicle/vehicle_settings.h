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

// What a driving behaviour changes on every car: its top speed and tyre grip.
struct BehaviorPreset {
    float topSpeed;   // km/h
    float frontGrip;  // multiplier of the car's grip
    float rearGrip;
    float handbrakeGrip;  // rear grip while the handbrake is pulled
    float steerAtSpeed;   // fraction of the steering angle left at top speed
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
