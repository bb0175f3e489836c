#pragma once
// The passenger of a pick-up-and-drop level: it walks to the parked car's seat (and away
// again after the drop-off), and a trigger at the seat ends the pick-up scene when it arrives.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/vecmath.h"

namespace eng {
class Collider;
}

class moveTowardTarget : public eng::Component {
  public:
    static moveTowardTarget* Instance;

    eng::Ref<eng::GameObject> target;
    float speed = 5;
    float walkSeconds = 10;

    void MoveAway();
    bool walking() const { return walking_; }

  protected:
    void onEnable() override;
    void onUpdate() override;
    void onDestroy() override;

  private:
    void tweenTo(eng::Vec3 destination);
    bool walking_ = false;
    eng::Vec3 from_, to_;
    float elapsed_ = 0;
};

class Getplayer : public eng::Component {
  public:
    // The passenger has sat down and the drive goes on (the scene opens the drop-off here).
    eng::Event<> Seated;
    void onTriggerEnter(eng::Collider& other) override;
    void DelayFadeScreen();
};
