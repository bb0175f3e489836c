#pragma once
// The on-screen steering wheel and joystick. Each follows the one finger that went down on
// it, so another thumb can hold a pedal at the same time; the mouse works the same way.
#include "engine/core/component.h"
#include "engine/ui/controls.h"

class TouchSteeringWheel : public eng::Component, public eng::PointerHandler {
public:
    float dragRange = 220;       // screen pixels of sideways drag for full lock
    float maximumAngle = 450;    // degrees the wheel picture turns at full lock
    float returnSpeed = 4;       // input units per second back to centre after release
    float input() const { return input_; }
    float angle() const { return -input_ * maximumAngle; }
    bool held() const { return pointer_ >= 0; }
    // Keys turn the wheel toward full lock (or back) at the return speed; a finger wins.
    void steerWithKeys(float target) { keyTarget_ = target; }

    void onPointerDown(const eng::PointerEventData& e) override;
    void onDrag(const eng::PointerEventData& e) override;
    void onPointerUp(const eng::PointerEventData& e) override;

protected:
    void onUpdate() override;
    void onDisable() override;

private:
    int pointer_ = -1;
    float pressX_ = 0;
    float startInput_ = 0;
    float input_ = 0;
    float keyTarget_ = 0;
};

class TouchJoystick : public eng::Component, public eng::PointerHandler {
public:
    float radius = 120;  // screen pixels from the press point for a full deflection
    float horizontal() const { return value_.x; }
    float vertical() const { return value_.y; }
    // Keys push the stick sideways while no finger holds it.
    void steerWithKeys(float x) {
        if (pointer_ < 0) value_ = {x, 0};
    }

    void onPointerDown(const eng::PointerEventData& e) override;
    void onDrag(const eng::PointerEventData& e) override;
    void onPointerUp(const eng::PointerEventData& e) override;

protected:
    void onDisable() override { release(); }

private:
    void release() {
        pointer_ = -1;
        value_ = {};
    }
    int pointer_ = -1;
    eng::Vec2 press_;
    eng::Vec2 value_;
};
