/*
 * Plans a path once, then spends a distance budget each update walking it corner by corner.
 * setDestination fills path_ and sets hasPath_, onUpdate moves corner_ forward and clears hasPath_
 * past the last corner, and remainingDistance sums the legs still ahead of corner_. Positions are
 * lowered by baseOffset for work on the mesh and raised again when written back.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include "engine/core/world.h"

namespace eng {

bool NavMeshAgent::setDestination(Vec3 target) {
    // Asked every frame with the same point (a follower): keep the current plan.
    if (hasPath_ && distance(target, destination_) < 0.01f) return true;
    destination_ = target;
    Vec3 from = transform().position() - Vec3::up() * baseOffset;
    hasPath_ = Navigation::calculatePath(world(), from, target, path_);
    // The first corner is skipped as a walking target. An empty path gives 0, which already counts
    // as past the end.
    corner_ = path_.corners.empty() ? 0 : 1;
    return hasPath_;
}

void NavMeshAgent::resetPath() {
    hasPath_ = false;
    path_.clear();
    corner_ = 0;
}

float NavMeshAgent::remainingDistance() const {
    if (!hasPath_) return 0;
    float d = 0;
    Vec3 at = transform().position() - Vec3::up() * baseOffset;
    for (size_t i = corner_; i < path_.corners.size(); ++i) {
        d += distance(at, path_.corners[i]);
        at = path_.corners[i];
    }
    return d;
}

void NavMeshAgent::onUpdate() {
    if (!hasPath_ || isStopped) return;
    float dt = world().time().deltaTime();
    float budget = speed * dt;
    Vec3 pos = transform().position() - Vec3::up() * baseOffset;
    Vec3 heading{};
    // One update can pass several corners, so speed holds through bends: with a budget of 0.35 and
    // a corner 0.2 away, the remaining 0.15 goes into the next leg.
    while (budget > 0 && corner_ < path_.corners.size()) {
        if (remainingDistance() <= stoppingDistance && stoppingDistance > 0) break;
        Vec3 target = path_.corners[corner_];
        Vec3 to = target - pos;
        float len = to.length();
        if (len <= budget) {
            pos = target;
            budget -= len;
            ++corner_;
        } else {
            heading = to / len;
            pos = pos + heading * budget;
            budget = 0;
        }
        if (len > 1e-4f) heading = to / len;
    }
    transform().setPosition(pos + Vec3::up() * baseOffset);
    if (updateRotation) {
        Vec3 flat{heading.x, 0, heading.z};
        if (flat.sqrLength() > 1e-6f) {
            Quat target = Quat::lookRotation(flat.normalized());
            float angle = angleBetween(transform().rotation(), target);
            float step = angularSpeed * dt;
            transform().setRotation(
                angle <= step ? target : Quat::slerp(transform().rotation(), target, step / angle));
        }
    }
    if (corner_ >= path_.corners.size()) hasPath_ = false;
}

}  // namespace eng
