/*
 * Turns the drag of one captured finger into steering: a sideways distance for the wheel, a
 * two-axis offset for the joystick. A press stores the pointer id, other ids are ignored, and
 * release frees it; the wheel then eases toward its key target while the joystick drops to zero at
 * once.
 */
#include "game/vehicle/TouchSteering.h"

#include <algorithm>

#include "engine/core/world.h"

void TouchSteeringWheel::onPointerDown(const eng::PointerEventData& e) {
    if (pointer_ >= 0) return;  // a second finger on the wheel is ignored
    pointer_ = e.pointerId;
    pressX_ = e.position.x;
    startInput_ = input_;
}

void TouchSteeringWheel::onDrag(const eng::PointerEventData& e) {
    if (e.pointerId != pointer_ || dragRange <= 0) return;
    // Adding to the input held at the press keeps a half-returned wheel from jumping when grabbed.
    // From 0, 110 pixels right at a range of 220 gives 0.5.
    input_ = eng::clampf(startInput_ + (e.position.x - pressX_) / dragRange, -1, 1);
}

void TouchSteeringWheel::onPointerUp(const eng::PointerEventData& e) {
    if (e.pointerId == pointer_) pointer_ = -1;
}

void TouchSteeringWheel::onUpdate() {
    if (pointer_ >= 0) return;
    float step = returnSpeed * world().time().deltaTime();
    // The min and max stop the step at the target instead of overshooting it.
    input_ = input_ > keyTarget_ ? std::max(keyTarget_, input_ - step) : std::min(keyTarget_, input_ + step);
}

void TouchSteeringWheel::onDisable() {
    pointer_ = -1;
    input_ = 0;
    keyTarget_ = 0;
}

void TouchJoystick::onPointerDown(const eng::PointerEventData& e) {
    if (pointer_ >= 0) return;
    pointer_ = e.pointerId;
    press_ = e.position;
    value_ = {};
}

void TouchJoystick::onDrag(const eng::PointerEventData& e) {
    if (e.pointerId != pointer_ || radius <= 0) return;
    eng::Vec2 d = (e.position - press_) / radius;
    float len = d.length();
    // Beyond the radius only the direction is kept, at length 1.
    value_ = len > 1 ? d / len : d;
}

void TouchJoystick::onPointerUp(const eng::PointerEventData& e) {
    if (e.pointerId == pointer_) release();
}
