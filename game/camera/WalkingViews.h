#pragma once
// The walking views: behind the walker (the character camera), or the street camera, which
// walks the streets after the player along the navigation mesh, a few steps back, and turns
// to look at them. The walking panel's camera button steps between them; exactly one moves the
// walking camera at a time.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class CharacterFollowCamera;
class NavMeshAgent;
}  // namespace eng
class CameraMover;
class SmoothFollow;
class TargetValues;

class WalkingViews : public eng::Component {
  public:
    enum class View { Behind, Street, Count };

    eng::Ref<eng::CharacterFollowCamera> behind;
    eng::Ref<eng::NavMeshAgent> agent;
    eng::Ref<CameraMover> mover;
    eng::Ref<SmoothFollow> look;
    // On the walker: the point the street camera turns to, kept at head height.
    eng::Ref<TargetValues> lookPoint;
    float lookHeight = 1.6f;
    // Where the street camera starts behind the walker when it is shown.
    float startBack = 4;

    View view() const { return view_; }
    static const char* nameOf(View v);
    void next();
    void show(View v);

  protected:
    void onUpdate() override;

  private:
    View view_ = View::Behind;
};
