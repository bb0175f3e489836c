#pragma once
// Keeps a number off the screen while it reads zero: a total that has banked nothing yet would
// otherwise sit as a lone "0" in the middle of the HUD.
#include "engine/core/component.h"

class HiddenWhileZero : public eng::Component {
  protected:
    void onLateUpdate() override;
};
