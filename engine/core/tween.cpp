/*
 * Moves a progress value between 0 and 1 each frame while playing, eases it and hands it to
 * apply(). The end of each leg decides whether the tween stops, turns round or jumps back to 0.
 */
#include "engine/core/tween.h"

#include <algorithm>

#include "engine/core/world.h"

namespace eng {

float applyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            // The halves meet at t = 0.5, where both formulas give 0.5.
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::OutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1;
            float u = t - 1;
            // Overshoots before settling at 1: t = 0.5 gives about 1.09.
            return 1 + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

void Tween::play() {
    if (!playing_) ++plays_;
    playing_ = true;
}

void Tween::rewind() {
    playing_ = false;
    forward_ = true;
    progress_ = 0;
    loopsDone_ = 0;
    ++rewinds_;
    applyProgress();
}

// play() alone would stop a finished tween again at its next advance, because progress and loop
// count keep their end values; rewind() clears them.
void Tween::restart() {
    rewind();
    play();
}

void Tween::onUpdate() {
    if (!playing_) return;
    const Time& t = world().time();
    float dt = ignoreTimeScale ? t.unscaledDeltaTime() : t.deltaTime();
    if (dt <= 0) return;
    // A duration of 0 completes a leg in one frame.
    float step = duration > 0 ? dt / duration : 1.0f;
    progress_ += forward_ ? step : -step;
    bool leg = forward_ ? progress_ >= 1.0f : progress_ <= 0.0f;
    if (leg) {
        progress_ = std::clamp(progress_, 0.0f, 1.0f);
        ++loopsDone_;
        // Each leg counts as a loop, so yoyo with loops = 2 goes there and back once.
        if (loops > 0 && loopsDone_ >= loops) {
            playing_ = false;
        } else if (yoyo) {
            forward_ = !forward_;
        } else {
            progress_ = 0;
        }
    }
    applyProgress();
}

void Tween::applyProgress() {
    apply(applyEase(ease, progress_));
}

void Tween::apply(float eased) {
    if (onValue) onValue(eased);
}

void ScaleTween::apply(float eased) {
    transform().setLocalScale(from + (to - from) * eased);
    // The base call keeps onValue working for scale tweens.
    Tween::apply(eased);
}

}  // namespace eng
