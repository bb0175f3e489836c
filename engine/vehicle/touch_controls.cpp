/*
 * Turns pointer drags into a steering angle, which drifts back to zero once released, and into a
 * stick vector, which drops to zero on release; disabling either control also clears its value.
 */
#include "engine/vehicle/touch_controls.h"

#include <cmath>

#include "engine/core/world.h"

namespace eng {

void SteeringWheelControl::onDrag(const PointerEventData& e) {
    angle_ = clampf(angle_ + e.delta.x * degreesPerPixel, -maximumSteeringAngle, maximumSteeringAngle);
}

void SteeringWheelControl::onUpdate() {
    if (!pressed_) {
        float step = returnSpeed * world().time().deltaTime();
        // A step that reaches the centre lands on exactly 0 instead of overshooting. At 540
        // degrees per second and 0.02 s the step is 10.8, so 30 goes to 19.2, 8.4, then 0.
        angle_ = std::fabs(angle_) <= step ? 0.0f : angle_ - std::copysign(step, angle_);
    }
    // Drawn turning clockwise for a right turn.
    transform().setLocalEulerAngles({0, 0, -angle_});
}

void SteeringWheelControl::onDisable() {
    pressed_ = false;
    angle_ = 0;
}

void JoystickControl::onPointerDown(const PointerEventData& e) {
    set((e.position - e.pressPosition) / radius);
}
void JoystickControl::onDrag(const PointerEventData& e) {
    set((e.position - e.pressPosition) / radius);
}
void JoystickControl::onPointerUp(const PointerEventData&) {
    set({});
}
void JoystickControl::onDisable() {
    set({});
}

void JoystickControl::set(Vec2 v) {
    float len = v.length();
    value_ = len > 1.0f ? v / len : v;
    if (GameObject* h = handle.get())
        if (auto* rt = h->getComponent<RectTransform>()) rt->anchoredPosition = value_ * radius;
}

}  // namespace eng
