#pragma once
// The one per-frame input record of a car. Touch controls, keyboard, gamepad, bots and
// replays all fill this record; the vehicle controller reads nothing else, so a bot
// drives exactly as a player does.

namespace eng {

struct VehicleInput {
    float throttle = 0;   // 0..1
    float brake = 0;      // 0..1; held at a standstill it reverses
    float steering = 0;   // -1 full left .. +1 full right (larger sums are clamped)
    float handbrake = 0;  // 0..1
    float boost = 1;      // nitro multiplier, 1 (none) .. 2.5, used when nitro is enabled
    // Air vehicles: the gas and brake pitch the nose down and up, the steering yaws and banks.
    float lift = 0;  // -1 descend .. +1 climb; 0 holds the height
    float roll = 0;  // -1 bank left .. +1 bank right, on top of the steering's bank

    bool any() const {
        return throttle > 0 || brake > 0 || steering != 0 || handbrake > 0 || lift != 0 || roll != 0;
    }
};

}  // namespace eng

namespace eng {

// The keyboard's share of the record: arrows or WASD, space for the handbrake, shift for nitro.
inline VehicleInput keyboardVehicleInput(bool up, bool down, bool left, bool right, bool handbrake,
                                         bool boost) {
    VehicleInput in;
    in.throttle = up ? 1.0f : 0.0f;
    in.brake = down ? 1.0f : 0.0f;
    in.steering = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
    in.handbrake = handbrake ? 1.0f : 0.0f;
    in.boost = boost ? 2.5f : 1.0f;
    return in;
}

}  // namespace eng
