/*
 * onLateUpdate() passes the wheel's angle to turnTo(), which moves each piece along its circle:
 * base angle 90 turned by -90 lands at (radius, 0).
 */
#include "game/vehicle/SteeringWheelPicture.h"

#include <cmath>

void SteeringWheelPicture::turnTo(float degrees) {
    turned_ = degrees;
    for (auto& p : pieces) {
        auto* rt = p.rect.get();
        if (!rt) continue;
        const float a = (p.baseAngle + degrees) * 3.14159265f / 180.0f;
        rt->anchoredPosition = {p.radius * std::cos(a), p.radius * std::sin(a)};
    }
}

void SteeringWheelPicture::onLateUpdate() {
    if (auto* w = wheel.get()) turnTo(w->angle());
}
