#pragma once
// Small HUD pieces around the driving controls: pointer down/up as bindable events (the brake
// lights, the nitro charge control) and the gear display.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/controls.h"

class PointerRelay : public eng::Component, public eng::PointerHandler {
public:
    eng::Event<> onDown;
    eng::Event<> onUp;
    void onPointerDown(const eng::PointerEventData&) override {
        if (isActiveAndEnabled()) onDown.invoke();
    }
    void onPointerUp(const eng::PointerEventData&) override {
        if (isActiveAndEnabled()) onUp.invoke();
    }
};

// Shows the player car's gear: "R", "N" or the gear number.
class GearDisplay : public eng::Component {
public:
    eng::Ref<eng::Text> label;
    static std::string gearName(int gear);

protected:
    void onUpdate() override;
};

// The joystick layout, which the driving buttons leave to the scene: in joystick mode the
// stick replaces the arrows and the wheel; in the other modes it is hidden.
class JoystickModeLayout : public eng::Component {
public:
    eng::Ref<eng::GameObject> joystick;
    std::vector<eng::Ref<eng::GameObject>> hiddenWithJoystick;
    eng::Ref<eng::GameObject> brake;
    eng::Ref<eng::GameObject> brakeSpot;

protected:
    void onUpdate() override;
};
