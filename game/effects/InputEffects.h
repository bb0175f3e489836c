#pragma once
// Input helpers: a slider driven by pinching with two fingers, and the stop switches that
// turn on their object's box collider and pause its tween.
#include "engine/core/component.h"
#include "engine/ui/controls.h"

class PinchSliderController : public eng::Component {
  public:
    eng::Ref<eng::Slider> slider;
    bool pinching() const { return pinching_; }

  protected:
    void onUpdate() override;

  private:
    float distance_ = 0;
    bool pinching_ = false;
};

class claimed_stop : public eng::Component {
  public:
    void stoper();
};

class stop_clicked : public eng::Component {
  public:
    void stop_click();
};
