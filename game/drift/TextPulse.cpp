/*
 * Eases the font size towards the size the animator's current state asks for, as a factor on the
 * size read at start.
 */
#include "game/drift/TextPulse.h"

#include <cmath>

#include "engine/core/world.h"

void TextPulse::addStates(eng::Animator& a) {
    a.defaultState = "DeScale";
    a.addTransition({"DeScale", "Scale", "Scale", true});
    a.addTransition({"Scale", "DeScale", "DeScale", true});
}

void TextPulse::onStart() {
    if (auto* t = getComponent<eng::Text>()) base_ = t->fontSize;
}

void TextPulse::onUpdate() {
    auto* t = getComponent<eng::Text>();
    auto* a = getComponent<eng::Animator>();
    if (!t || !a || base_ <= 0) return;
    float want = a->currentState() == "Scale" ? grow : 1.0f;
    float step = ratePerSecond * world().time().unscaledDeltaTime();
    // Clamped to one step either way: at 0.02 s that is 0.12, so 1 to 1.45 takes four frames.
    size_ += std::fmax(-step, std::fmin(step, want - size_));
    t->fontSize = base_ * size_;
}
