#pragma once
// The frame-rate readout on the holder's FPSCounter object: frames per real second,
// refreshed twice a second.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Text;
}

class FPSDisplay : public eng::Component {
  public:
    eng::Ref<eng::Text> label;  // the Text on the same object when not set
    float refreshSeconds = 0.5f;

  protected:
    void onEnable() override;
    void onUpdate() override;

  private:
    int frames_ = 0;
    double elapsed_ = 0;
};
