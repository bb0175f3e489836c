#pragma once
// A short burnout puff at the rear wheels of a car that has no vehicle to smoke (the garage's
// showcase car), so a chosen tyre-smoke colour shows at once. Nothing shows where the graphics
// quality turns particles off.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/particles.h"

class SmokePreview : public eng::Component {
  public:
    std::vector<eng::Ref<eng::ParticleSystem>> emitters;  // at the driven wheels
    float duration = 1.8f;                                // seconds of smoke per choice

    // Starts (or restarts) the puff in this colour.
    void Play(eng::Color color);
    bool playing() const { return left_ > 0; }
    eng::Color color() const { return color_; }
    // False when the graphics quality keeps particles off.
    bool shows() const;

  protected:
    void onUpdate() override;
    void onDisable() override;

  private:
    void setEmitting(bool on);
    float left_ = 0;
    eng::Color color_{0.8f, 0.8f, 0.8f, 1};
};
