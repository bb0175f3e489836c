/*
 * Draws from one shared generator, so a fixed non-zero seed repeats the same results in the same
 * call order; seed 0 uses the clock instead.
 */
#include "engine/core/random.h"

#include <chrono>

namespace eng {

Random::Random(unsigned seed)
    : engine_(seed ? seed : static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count())) {}

float Random::range(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(engine_);
}

int Random::range(int min, int max) {
    // The distribution includes both ends, hence max - 1: range(0, 3) gives 0, 1 or 2.
    if (max <= min + 1) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(engine_);
}

}  // namespace eng
