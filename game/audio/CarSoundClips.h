#pragma once
// The car's sounds, synthesised once at run time: an engine note that loops seamlessly and is
// pitched by the car's revs, tyre squeal, a hit, a gear change, a nitro rush and a horn.
#include "engine/audio/audio.h"

namespace carsounds {

// Frequency of the engine loop's fundamental at pitch 1, in Hz.
constexpr float kEngineBaseHz = 110.25f;

struct Clips {
    eng::ClipRef engine;  // loop
    eng::ClipRef squeal;  // loop
    eng::ClipRef nitro;   // loop
    eng::ClipRef horn;    // loop
    eng::ClipRef hit;     // one shot
    eng::ClipRef gear;    // one shot
};

// Made on first use and shared by every car.
const Clips& clips();

}  // namespace carsounds
