#pragma once
// The keyboard as a convenience on a desktop: keys hold the same on-screen controls a finger
// would (so the car gets exactly the inputs of a touch), and steer the wheel or the joystick
// when the control mode shows those instead of the arrows.
#include "engine/core/component.h"
#include "engine/ui/controls.h"
#include "game/vehicle/PedalButton.h"
#include "game/vehicle/TouchSteering.h"
#include "game/vehicle/nosController.h"

class KeyboardDriving : public eng::Component {
public:
    eng::Ref<PedalButton> gas, brake, left, right, handbrake;
    eng::Ref<TouchSteeringWheel> wheel;
    eng::Ref<TouchJoystick> joystick;
    eng::Ref<nosController> nitro;  // a tap boosts when the meter is full

    // Before the pedals read themselves this frame.
    int executionOrder() const override { return -10; }

protected:
    void onUpdate() override;
    void onDisable() override;

private:
    struct Held {
        bool gas = false, brake = false, left = false, right = false, handbrake = false;
    };
    void hold(const eng::Ref<PedalButton>& b, bool down, bool& was);
    Held held_;
};
