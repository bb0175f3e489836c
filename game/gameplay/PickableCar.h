#pragma once
// PickableCar: on every parked player car. Walking into its trigger volume offers the get-in
// button for this car; walking out of it takes the button away.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Collider;
}

class PickableCar : public eng::Component {
  public:
    int CarIndex = 0;
    eng::Ref<eng::GameObject> ArrowEffect;
    eng::Ref<eng::GameObject> passengerPos;
    eng::Ref<eng::GameObject> Cam;

    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;

  protected:
    void onStart() override;
};

// True when the collider, or the body it belongs to, is tagged "Player".
bool isTaggedPlayer(eng::Collider& collider);
// The object a contact is about: the collider's body when it has one, else its own object.
eng::GameObject& contactObject(eng::Collider& collider);
