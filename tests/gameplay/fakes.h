/*
 * Keeps the last preview switch, ground index and smoke colour it was sent; ground stays -1 until
 * a colour has arrived.
 */
#pragma once
// Small stand-ins for tests.
#include "engine/core/vecmath.h"
#include "game/garage/CarSurfaces.h"

namespace gameplay_test {

class FakeSmoke : public SmokeTarget {
public:
    bool preview = false;
    int ground = -1;
    eng::Color color{0, 0, 0, 0};
    void setSmokePreview(bool on) override { preview = on; }
    void setTyreSmokeColor(int g, eng::Color c) override {
        ground = g;
        color = c;
    }
};

}  // namespace gameplay_test
