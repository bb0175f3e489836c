#pragma once
// The per-frame input record of the walking character, filled by the on-screen joystick,
// the keyboard, a gamepad or a test bot alike.
#include "engine/core/vecmath.h"

namespace eng {

struct CharacterInput {
    Vec2 move;  // x: right, y: forward, each -1..1 (seen from the camera when it has one)
    bool run = false;
    bool jump = false;
};

}  // namespace eng
