#pragma once
// Desktop controls of the gameplay scene, with the on-screen walking controls: arrows or WASD
// walk the character, space jumps, shift runs, E gets in or out of a car (or takes the offered
// swap), Escape pauses and resumes. Driving keys are the driving controls' (KeyboardDriving):
// they press the on-screen pedals, never the car's inputs.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/gameplay/WalkControls.h"

class KeyboardControls : public eng::Component {
  public:
    // The on-screen walking controls; their input adds to the keys'.
    eng::Ref<WalkJoystick> joystick;
    eng::Ref<JumpButton> jump;

  protected:
    void onUpdate() override;
};
