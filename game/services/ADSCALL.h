#pragma once
// Banner hooks for panels: while the panel is visible the medium banner shows and the left
// banner hides. ADSCALL works through the menu controller, adscallGameplay through the gameplay
// controller, each only in its own scene.
#include "engine/core/component.h"

class ADSCALL : public eng::Component {
  protected:
    void onEnable() override;
    void onDisable() override;
};

class adscallGameplay : public eng::Component {
  protected:
    void onEnable() override;
    void onDisable() override;
};
