/*
 * Each activation restarts the clock at 0, and onUpdate advances it and lets pose() find the shot
 * for that time.
 */
#include "game/gameplay/CutsceneDirector.h"

#include "engine/core/world.h"

float CutsceneDirector::duration() const {
    float total = 0;
    for (const auto& s : shots) total += s.seconds;
    return total;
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

void CutsceneDirector::pose(float t) {
    if (!camera || shots.empty()) return;
    for (const auto& s : shots) {
        // With two 2 s shots, t = 3 leaves 1 for the second, so k = 0.5. The last shot takes any
        // excess, and clamping holds the camera at its end.
        if (t <= s.seconds || &s == &shots.back()) {
            float k = s.seconds > 0 ? eng::clamp01(t / s.seconds) : 1.0f;
            eng::Vec3 p = eng::lerp(s.from, s.to, k);
            eng::Vec3 look = eng::lerp(s.lookFrom, s.lookTo, k);
            camera->transform().setPosition(p);
            camera->transform().lookAt(look);
            return;
        }
        t -= s.seconds;
    }
}
