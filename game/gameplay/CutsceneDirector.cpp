/*
 * Plays a list of camera shots against one running clock. Enabling the object restarts the clock
 * and poses the first frame at once; each update advances it and poses again before testing for
 * the end, so the last shot's final pose is shown.
 */
#include "game/gameplay/CutsceneDirector.h"

#include "engine/core/world.h"

float CutsceneDirector::duration() const {
    float total = 0;
    for (const auto& s : shots) total += s.seconds;
    return total;
}

void CutsceneDirector::placeAround(eng::Vec3 origin, float yawDegrees) {
    origin_ = origin;
    yaw_ = yawDegrees;
}

void CutsceneDirector::onEnable() {
    playing_ = true;
    elapsed_ = 0;
    ++plays_;
    pose(0);
}

void CutsceneDirector::onUpdate() {
    if (!playing_) return;
    elapsed_ += world().time().deltaTime();
    pose(elapsed_);
    if (elapsed_ >= duration()) playing_ = false;
}

eng::Vec3 CutsceneDirector::placed(eng::Vec3 p) const {
    if (!aroundPlayer) return p;
    return origin_ + eng::Quat::euler(0, yaw_, 0) * p;
}

void CutsceneDirector::pose(float t) {
    if (!camera || shots.empty()) return;
    for (const auto& s : shots) {
        // Here t is the time within this shot. With shots of 2 and 3 seconds, t = 3 leaves 1 for
        // the second, a third of the way. The last shot also takes any time beyond the end.
        if (t <= s.seconds || &s == &shots.back()) {
            float k = s.seconds > 0 ? eng::clamp01(t / s.seconds) : 1.0f;
            eng::Vec3 look = placed(eng::lerp(s.lookFrom, s.lookTo, k));
            eng::Vec3 p = placed(eng::lerp(s.from, s.to, k));
            if (s.turnDegrees != 0) p = look + eng::Quat::euler(0, s.turnDegrees * k, 0) * (p - look);
            camera->transform().setPosition(p);
            camera->transform().lookAt(look);
            return;
        }
        t -= s.seconds;
    }
}
