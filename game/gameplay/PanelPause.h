#pragma once
// Stops the game while its panel is open (a settings page over a running level): the level
// clock and the world stand still, and both run on as before once the panel closes.
#include "engine/core/component.h"

class PanelPause : public eng::Component {
  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    bool holding_ = false;
    float timeScale_ = 1;
    bool clockRan_ = false;
};
