#pragma once
// A loading overlay that hides itself one real second after it is shown, even while the game
// is paused.
#include "engine/core/component.h"

class loadAD : public eng::Component {
  public:
    static constexpr float kSeconds = 1.0f;

  protected:
    void onEnable() override;

  private:
    eng::Sequence Hide();
};
