/*
 * Turns the cone's result into the guard's heading, mark and whistle. It works in the late update,
 * after EnemyVision has set `CanSeePlayer` in its own update. `seen_` holds the previous result,
 * so only the change to seeing counts as a sighting.
 */
#include "game/companions/GuardAlert.h"

#include <cmath>

#include "engine/core/world.h"
#include "game/gameplay/GameManager.h"

namespace {
// Gives the shorter way round: a difference of 340 becomes -20.
float wrap180(float a) {
    while (a > 180) a -= 360;
    while (a < -180) a += 360;
    return a;
}
}  // namespace

void GuardAlert::onStart() {
    baseYaw_ = yaw_ = transform().eulerAngles().y;
    if (alertMark) alertMark->setActive(false);
}

void GuardAlert::onLateUpdate() {
    const float dt = world().time().deltaTime();
    EnemyVision* v = vision.get();
    bool seeing = v && v->CanSeePlayer;
    if (seeing && !seen_) {
        ++sightings_;
        if (eng::AudioSource* s = whistle.get()) s->play();
    }
    seen_ = seeing;
    if (eng::GameObject* mark = alertMark.get(); mark && mark->activeSelf() != seeing)
        mark->setActive(seeing);
    float goal = baseYaw_;
    eng::GameObject* player = GameManager::Instance ? GameManager::Instance->CurrentPlayer.get() : nullptr;
    if (seeing && player) {
        eng::Vec3 d = player->transform().position() - transform().position();
        if (d.x * d.x + d.z * d.z > 1e-4f) goal = std::atan2(d.x, d.z) * eng::kRad2Deg;
    } else {
        // The clock runs only while sweeping, so the sweep resumes at the phase where it stopped.
        // By default it peaks at +35 degrees after 1.5 s and -35 after 4.5 s.
        clock_ += dt;
        goal = baseYaw_ + sweepAngle * std::sin(clock_ * 2 * eng::kPi / std::max(sweepPeriod, 0.1f));
    }
    float diff = wrap180(goal - yaw_);
    float step = turnSpeed * dt;
    // Takes the rest exactly once it fits in one step, so the heading does not jitter around the
    // goal.
    yaw_ += std::fabs(diff) <= step ? diff : (diff > 0 ? step : -step);
    eng::Vec3 e = transform().eulerAngles();
    transform().setEulerAngles({e.x, yaw_, e.z});
}
