/*
 * Turns a two-finger pinch into slider movement and lets two switch components halt their object.
 * The pinch is relative: the frame a finger lands stores a starting distance, and each later move
 * adds the change since the stored one.
 */
#include "game/effects/InputEffects.h"

#include <algorithm>

#include "engine/core/tween.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"

void PinchSliderController::onUpdate() {
    eng::Input* in = eng::Input::of(world());
    if (!in || in->touchCount() != 2) return;
    const eng::Touch &a = in->getTouch(0), &b = in->getTouch(1);
    const float d = (a.position - b.position).length();
    auto is = [&](eng::TouchPhase p) { return a.phase == p || b.phase == p; };
    if (is(eng::TouchPhase::Began)) {
        distance_ = d;
        pinching_ = true;
    } else if (is(eng::TouchPhase::Moved) && pinching_) {
        if (eng::Slider* s = slider.get())
            s->setValue(std::clamp(s->value() + (d - distance_) * 0.001f, s->minValue, s->maxValue));
        // Storing the new distance makes the next step count from here: fingers going from 200 to
        // 260 apart add 60 x 0.001 = 0.06 to the slider.
        distance_ = d;
    } else if (is(eng::TouchPhase::Ended)) {
        pinching_ = false;
    }
}

namespace {
void stopHere(eng::GameObject& o) {
    if (auto* box = o.getComponent<eng::BoxCollider>()) box->setEnabled(true);
    if (auto* tween = o.getComponent<eng::Tween>()) tween->pause();
}
}  // namespace

void claimed_stop::stoper() {
    stopHere(gameObject());
}

void stop_clicked::stop_click() {
    stopHere(gameObject());
}
