#pragma once
// A frame-rate readout: writes the frames per second (averaged over half a second of real
// time) into the Text on its object. Its object starts switched off in the game; it measures
// only while active.
#include "engine/core/component.h"

namespace eng {

class FrameRateCounter : public Component {
  public:
    float updateInterval = 0.5f;
    float framesPerSecond() const { return fps_; }

  protected:
    void onEnable() override;
    void onUpdate() override;

  private:
    double accumulated_ = 0;
    int frames_ = 0;
    float fps_ = 0;
};

}  // namespace eng
