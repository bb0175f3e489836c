#pragma once
// On a spawned prop without a body of its own: on its first frame it comes down onto whatever
// is below it (street, kerb, roof), so a prop spawned at a raised spawn point does not float.
#include "engine/core/component.h"

class ProductSettle : public eng::Component {
  public:
    float lift = 0;  // height of the object's origin above the surface it rests on

  protected:
    void onStart() override;
};
