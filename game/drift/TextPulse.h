#pragma once
// Plays a text's "Scale" and "DeScale" animator states: the text grows while its animator is
// in "Scale" and shrinks back to its size in "DeScale" (or any other state).
#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/ui/controls.h"

class TextPulse : public eng::Component {
  public:
    float grow = 1.45f;       // size in "Scale", times the text's own size
    float ratePerSecond = 6;  // how quickly it gets there

    // The two states and their transitions on the text's animator (they follow the bools).
    static void addStates(eng::Animator& animator);
    float size() const { return size_; }

  protected:
    void onStart() override;
    void onUpdate() override;

  private:
    float base_ = 0, size_ = 1;
};
