#pragma once
// The HUD's driving controls: shows the controls of the current control mode, combines the
// pedals, arrows, wheel, tilt and joystick into one set of inputs and hands them to the
// player's car. Also the operations the HUD's settings controls are bound to.
#include <vector>

#include "engine/core/component.h"
#include "game/vehicle/PedalButton.h"
#include "game/vehicle/TouchSteering.h"
#include "game/vehicle/VehicleLink.h"

// What the controls read in one frame, before they are combined.
struct DriveReadings {
    float gas = 0, gradualGas = 0, brake = 0, left = 0, right = 0, handbrake = 0;
    float nos = 0, nosSteeringWheel = 0;
    float steeringWheel = 0, gyro = 0, joystick = 0;
};

class TouchDriveButtons : public eng::Component {
public:
    eng::Ref<PedalButton> gasButton;
    eng::Ref<PedalButton> gradualGasButton;
    eng::Ref<PedalButton> brakeButton;
    eng::Ref<eng::GameObject> PostnForSteering;
    eng::Ref<PedalButton> leftButton;
    eng::Ref<PedalButton> rightButton;
    eng::Ref<TouchSteeringWheel> steeringWheel;
    eng::Ref<PedalButton> handbrakeButton;
    eng::Ref<PedalButton> NOSButton;
    eng::Ref<PedalButton> NOSButtonSteeringWheel;
    eng::Ref<eng::GameObject> drag;
    eng::Ref<eng::GameObject> gearButton;
    eng::Ref<TouchJoystick> joystick;

    float gasInput = 0, brakeInput = 0, leftInput = 0, rightInput = 0, steeringWheelInput = 0,
          handbrakeInput = 0;
    float NOSInput = 1.0f;
    float gyroInput = 0, joystickInput = 0;
    bool canUseNos = false;
    eng::Vec3 orgBrakeButtonPos;

    eng::Ref<eng::GameObject> soundbox, controlbox, musicbox;
    eng::Ref<eng::GameObject> soundimg, controlimg, musicimg;
    std::vector<eng::Ref<eng::GameObject>> Btn_cnt;

    // The combination written to the car: throttle adds both throttle controls (unclamped),
    // the two nitro controls give a boost multiplier of 1.0..2.5, steering adds every source.
    static vehiclelink::DriveCommand combine(const DriveReadings& r);

    void sound();
    void music();
    void control();
    void SetMobileController(int index);
    void SetContolles(int ID);
    void changeControl();
    void changeControlToArrow();
    void contrlchangecustom();
    void contrlchangefun();
    void contrlchangedrift();
    void contrlchangerace();
    void SetQuality(int index);
    void ChangeCamera();

    // After the pedals have updated, so the car gets this frame's values.
    int executionOrder() const override { return 10; }

protected:
    void onStart() override;
    void onUpdate() override;

private:
    void showTabs();
    void showControlsFor(int kind);
    void readInputs();
    DriveReadings readings() const;
};
