#pragma once
// The camera of the pick-up and drop-off scenes: it looks at the parked car from the kerb
// side, so the passenger is seen walking to the seat and away again.
#include "engine/core/component.h"

class ParkedCarCamera : public eng::Component {
  public:
    float distance = 9, height = 3.5f;

  protected:
    void onLateUpdate() override;
};
