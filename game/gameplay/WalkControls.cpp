/*
 * Turns a finger's drag into a walking direction: the offset from the press point divided by the
 * radius, capped at length 1.
 */
#include "game/gameplay/WalkControls.h"

void WalkJoystick::onPointerDown(const eng::PointerEventData&) {
    held_ = true;
    value_ = {};
}

void WalkJoystick::onDrag(const eng::PointerEventData& e) {
    eng::Vec2 d = (e.position - e.pressPosition) / (radiusPixels > 0 ? radiusPixels : 1);
    float len = d.length();
    value_ = len > 1 ? d / len : d;
}

void WalkJoystick::onPointerUp(const eng::PointerEventData&) {
    held_ = false;
    value_ = {};
}
