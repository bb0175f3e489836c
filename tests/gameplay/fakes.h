#pragma once
// Small stand-ins for the look of a car in tests.
#include <map>
#include <string>

#include "game/garage/CarSurfaces.h"

namespace gameplay_test {

class FakeMaterial : public PaintMaterial {
public:
    std::map<std::string, eng::Color> colors;
    void setColor(const std::string& p, eng::Color c) override { colors[p] = c; }
    eng::Color getColor(const std::string& p) const override {
        auto it = colors.find(p);
        return it == colors.end() ? eng::Color{0, 0, 0, 0} : it->second;
    }
};

class FakeRenderer : public PaintRenderer {
public:
    explicit FakeRenderer(int n) {
        for (int i = 0; i < n; ++i) mats.push_back(std::make_shared<FakeMaterial>());
    }
    std::vector<std::shared_ptr<FakeMaterial>> mats;
    int materialCount() const override { return static_cast<int>(mats.size()); }
    PaintMaterial* material(int i) override {
        return i >= 0 && i < materialCount() ? mats[i].get() : nullptr;
    }
};

class FakeBounds : public BoundsSource {
public:
    RendererBounds b;
    RendererBounds worldBounds() const override { return b; }
};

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
