#pragma once
// The HUD's drift caption: shows the banked drift total of the scene's counter ("DRIFT 150") and
// stays off the screen while nothing is banked, so checkpoint and pick-up levels, where no drift
// area scores, do not carry a caption that always reads zero.
#include "engine/core/component.h"

class DriftTotalLabel : public eng::Component {
  protected:
    void onLateUpdate() override;

  private:
    int shown_ = -1;
};
