#pragma once
// Uniform random numbers, seedable for tests.
#include <random>

namespace eng {

class Random {
public:
    explicit Random(unsigned seed = 0);
    void seed(unsigned s) { engine_.seed(s); }
    // Float in [min, max].
    float range(float min, float max);
    // Int in [min, max); returns min when the range is empty.
    int range(int min, int max);
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937 engine_;
};

}  // namespace eng
