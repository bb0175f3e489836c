#pragma once
// Procedural poses for low-poly figures: swings limbs (legs, arms, a tail) about their joints
// with the state of an Animator, so a walk, a run, a jump or a throw reads on a figure made
// of boxes. Each state names a swing (degrees, cycles per second) and a held angle; the body
// bobs with the stride.
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/component.h"

namespace eng {

class PoseAnimator : public Component {
  public:
    struct Limb {
        Ref<GameObject> bone;
        float phase = 0;       // radians: opposite legs half a cycle apart
        float swingScale = 1;  // share of the pose's swing (arms swing less, a tail more)
        Vec3 axis{1, 0, 0};    // local axis of the swing
    };
    struct Pose {
        std::string state;
        float swing = 0;            // degrees either side
        float frequency = 0;        // cycles per second
        std::vector<float> hold;    // degrees held per limb (a jump tucks the legs, a throw raises an arm)
        float bob = 0;              // metres the body rises at each step
        std::vector<float> swings;  // when given, each limb's own swing (degrees) instead
    };
    Ref<Animator> animator;
    Ref<GameObject> body;  // bobs; its rest height is taken on the first frame
    std::vector<Limb> limbs;
    std::vector<Pose> poses;

    // The pose the animator's state picks (a still pose when none matches).
    Pose currentPose() const;
    float limbAngle(size_t limb) const;

  protected:
    void onStart() override;
    void onLateUpdate() override;

  private:
    std::vector<Quat> rest_;
    float bodyRest_ = 0;
    float cycle_ = 0;  // radians
};

}  // namespace eng
