/*
 * Moves a camera along timed keyframes, and keeps another one looking down on its target. play()
 * rewinds and applies the opening pose at once; onUpdate then advances the clock, reapplies the
 * pose and ends playback on the frame that reaches the last key.
 */
#include "engine/animation/cutscene.h"

#include "engine/core/world.h"

namespace eng {

void CutscenePlayer::onEnable() {
    if (playOnEnable) play();
}

void CutscenePlayer::play() {
    time_ = 0;
    playing_ = !keys.empty();
    apply();
}

void CutscenePlayer::onUpdate() {
    if (!playing_) return;
    time_ += world().time().deltaTime();
    apply();
    if (time_ < duration()) return;
    // Cleared before the handlers run, so this line cannot stop a new run that a handler starts
    // with play().
    playing_ = false;
    onFinished.invoke();
    if (deactivateWhenDone) gameObject().setActive(false);
}

void CutscenePlayer::apply() {
    if (keys.empty()) return;
    GameObject* cam = camera.get();
    Transform& t = cam ? cam->transform() : transform();
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= time_) ++i;
    const CameraKeyframe& a = keys[i];
    if (i + 1 >= keys.size() || time_ <= a.time) {
        t.setPositionAndRotation(a.position, a.rotation);
        return;
    }
    const CameraKeyframe& b = keys[i + 1];
    float span = b.time - a.time;
    float u = span > 0 ? clamp01((time_ - a.time) / span) : 1.0f;
    // Keys at 2 s and 6 s with time_ at 3 give u = 0.25, eased to about 0.16.
    u = u * u * (3 - 2 * u);  // ease in and out of every key
    t.setPositionAndRotation(lerp(a.position, b.position, u), Quat::slerp(a.rotation, b.rotation, u));
}

void MinimapCamera::onLateUpdate() {
    GameObject* t = target.get();
    if (!t) t = gameObject().parent();
    if (!t) return;
    Vec3 p = t->transform().position();
    transform().setPosition({p.x, p.y + height, p.z});
    float yaw = rotateWithTarget ? t->transform().eulerAngles().y : 0.0f;
    transform().setRotation(Quat::euler(90, yaw, 0));
}

}  // namespace eng
