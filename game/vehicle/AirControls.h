#pragma once
// The climb and descend buttons of the driving HUD: shown while the player flies a helicopter,
// they fill the lift of the vehicle's input record (the gas, brake and steering do the rest).
// The R and F keys hold them as a finger would.
#include "engine/core/component.h"
#include "engine/core/ref.h"

class PedalButton;

class AirControls : public eng::Component {
  public:
    eng::Ref<PedalButton> up, down;

  protected:
    void onUpdate() override;

  private:
    bool keyUp_ = false, keyDown_ = false;
};
