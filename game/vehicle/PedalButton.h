#pragma once
// A press-and-hold driving control (throttle, brake, arrows, handbrake, nitro). Its input
// rises while a finger (or the mouse) holds it and falls back when released; a slider-based
// control follows its slider instead.
#include "engine/core/component.h"
#include "engine/ui/controls.h"

class PedalButton : public eng::Component, public eng::PointerHandler {
public:
    float input = 0;
    bool pressing = false;
    bool Nos = false;
    bool NosRuning = false;
    bool gasPressed = false;
    bool Break = false;
    bool oneTime = false;
    float centerX = 960;
    float centerY = 540;

    eng::Button* button() const { return button_.get(); }
    eng::Slider* slider() const { return slider_.get(); }

    void onPointerDown(const eng::PointerEventData&) override { pressing = true; }
    void onPointerUp(const eng::PointerEventData&) override { pressing = false; }

    void BreakDown();
    void BreakUp();
    void Onpressing() { gasPressed = true; }
    void OnReleasing() { gasPressed = false; }

    // One frame of the input ramp; `sensitivity` and `gravity` are units per second.
    void advance(float dt, float sensitivity, float gravity);

protected:
    void onCreate() override;
    void onDisable() override;
    void onUpdate() override;

private:
    eng::Ref<eng::Button> button_;
    eng::Ref<eng::Slider> slider_;
};
