/*
 * Runs a timed puff: Play colours the emitters and starts the countdown, and onUpdate switches
 * them off when it runs out.
 */
#include "game/garage/SmokePreview.h"

#include "engine/core/world.h"

void SmokePreview::Play(eng::Color c) {
    color_ = c;
    for (auto& e : emitters)
        if (eng::ParticleSystem* ps = e.get()) {
            ps->startColor = {c.r, c.g, c.b, 0.75f};
            ps->endColor = {c.r, c.g, c.b, 0};
            ps->clear();  // the old colour does not linger in the new puff
        }
    left_ = duration;
    setEmitting(true);
}

bool SmokePreview::shows() const {
    // The first emitter still alive answers for the whole set; with none, nothing can show.
    for (auto& e : emitters)
        if (eng::ParticleSystem* ps = e.get()) return ps->allowed();
    return false;
}

void SmokePreview::onUpdate() {
    if (left_ <= 0) return;
    left_ -= world().time().deltaTime();
    if (left_ <= 0) setEmitting(false);
}

void SmokePreview::onDisable() {
    // Without this, an unfinished countdown would leave playing() true while disabled.
    left_ = 0;
    setEmitting(false);
}

void SmokePreview::setEmitting(bool on) {
    for (auto& e : emitters)
        if (eng::ParticleSystem* ps = e.get()) ps->emitting = on;
}
