#pragma once
// Desktop controls of the gameplay scene: arrows or WASD drive the car or walk the character,
// space is the handbrake (and jump on foot), shift runs, E gets in or out of a car (or takes
// the offered swap), Escape pauses and resumes.
#include "engine/core/component.h"

class KeyboardControls : public eng::Component {
  protected:
    void onUpdate() override;
};
