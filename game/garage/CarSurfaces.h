#pragma once
// A marker for effect renderers that do not count for a car's size.
#include "engine/core/component.h"
#include "engine/core/vecmath.h"

// Put beside a trail or particle renderer: such renderers are skipped when a car's visual
// bounds are measured.
class EffectRenderer : public eng::Component {
  public:
    enum class Kind { Trail, Particles };
    Kind kind = Kind::Particles;
};
