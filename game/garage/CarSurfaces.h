#pragma once
// What customisation needs beside the renderer: the tyre-smoke side of a vehicle controller,
// and a marker for effect renderers that do not count for a car's size.
#include "engine/core/component.h"
#include "engine/core/vecmath.h"

// The tyre-smoke side of a vehicle controller.
class SmokeTarget {
public:
    virtual ~SmokeTarget() = default;
    virtual void setSmokePreview(bool on) = 0;
    virtual void setTyreSmokeColor(int groundMaterial, eng::Color color) = 0;
};

// Put beside a trail or particle renderer: such renderers are skipped when a car's visual
// bounds are measured.
class EffectRenderer : public eng::Component {
public:
    enum class Kind { Trail, Particles };
    Kind kind = Kind::Particles;
};
