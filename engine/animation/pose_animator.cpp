/*
 * Swings limb bones and bobs a body from one shared cycle angle, using the pose that matches the
 * animator's state. Rest rotations and the body's rest height are captured first, and each frame's
 * pose is built on them, so swings do not accumulate.
 */
#include "engine/animation/pose_animator.h"

#include <cmath>

#include "engine/core/world.h"

namespace eng {

PoseAnimator::Pose PoseAnimator::currentPose() const {
    if (const Animator* a = animator.get())
        for (const Pose& p : poses)
            if (p.state == a->currentState()) return p;
    return {};
}

float PoseAnimator::limbAngle(size_t i) const {
    if (i >= limbs.size()) return 0;
    Pose p = currentPose();
    const Limb& l = limbs[i];
    float hold = i < p.hold.size() ? p.hold[i] : 0.0f;
    // A swings list shorter than limbs leaves the remaining limbs on the pose's common swing.
    float swing = i < p.swings.size() ? p.swings[i] : p.swing;
    return hold + swing * l.swingScale * std::sin(cycle_ + l.phase);
}

void PoseAnimator::onStart() {
    rest_.clear();
    for (auto& l : limbs) rest_.push_back(l.bone ? l.bone->transform().localRotation() : Quat::identity());
    if (body) bodyRest_ = body->transform().localPosition().y;
}

void PoseAnimator::onLateUpdate() {
    // Keeps rest_ index for index with limbs when limbs are added or removed after the start.
    if (rest_.size() != limbs.size()) onStart();
    Pose p = currentPose();
    // Wrapping at a full turn keeps the angle small, so float precision holds over long sessions.
    cycle_ = std::fmod(cycle_ + world().time().deltaTime() * p.frequency * 2 * kPi, 2 * kPi);
    for (size_t i = 0; i < limbs.size(); ++i)
        if (GameObject* bone = limbs[i].bone.get())
            bone->transform().setLocalRotation(rest_[i] * Quat::angleAxis(limbAngle(i), limbs[i].axis));
    if (GameObject* b = body.get()) {
        Vec3 at = b->transform().localPosition();
        // The absolute sine peaks twice per cycle, one rise for each step.
        at.y = bodyRest_ + p.bob * std::fabs(std::sin(cycle_));
        b->transform().setLocalPosition(at);
    }
}

}  // namespace eng
