#pragma once
// Lets the animation state it names move the character by the animator's root motion while
// that state plays.
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/component.h"

class vUseRootMotion : public eng::Component {
  public:
    std::string state;  // the animation state this behaviour belongs to
    eng::Ref<eng::Animator> animator;

  protected:
    // After the Animator has advanced its state this frame, so the step is this frame's.
    int executionOrder() const override { return 10; }
    void onStart() override {
        if (!animator) animator = getComponent<eng::Animator>();
    }
    void onUpdate() override {
        if (eng::Animator* a = animator.get(); a && a->currentState() == state) a->applyBuiltinRootMotion();
    }
};
