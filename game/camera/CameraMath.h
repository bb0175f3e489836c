#pragma once
// Small angle and rotation helpers shared by the cameras.
#include <algorithm>
#include <cmath>

#include "engine/core/vecmath.h"

namespace cammath {

// The signed shortest turn from `from` to `to`, in -180..180 degrees.
inline float deltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}
inline float lerpAngle(float from, float to, float t) {
    return from + deltaAngle(from, to) * std::clamp(t, 0.0f, 1.0f);
}
// Normalised linear interpolation of rotations, the shorter way round.
inline eng::Quat nlerp(eng::Quat a, eng::Quat b, float t) {
    if (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0) b = {-b.x, -b.y, -b.z, -b.w};
    eng::Quat q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return q.normalized();
}
// Yaw of a rotation in degrees (about world up).
inline float yawOf(eng::Quat q) {
    eng::Vec3 f = q * eng::Vec3::forward();
    return std::atan2(f.x, f.z) * 180.0f / eng::kPi;
}
// Pitch in -180..180 (positive looking down).
inline float pitchOf(eng::Quat q) {
    float p = q.eulerAngles().x;
    return p > 180 ? p - 360 : p;
}

}  // namespace cammath
