/*
 * Drives the car's audio sources from the vehicle controller's state. install() adds four muted
 * loops and one source without a clip for one-shots. onUpdate() keeps the loops running and shapes
 * them by volume and pitch alone, so a sound comes and goes without restarting its loop. Gear
 * changes and hits share the one-shot source, and each sets its volume before playing.
 */
#include "game/vehicle/CarAudio.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/audio/CarSoundClips.h"
#include "game/core/DataHolder.h"

namespace {

eng::AudioSource* loopSource(eng::GameObject& car, eng::ClipRef clip) {
    auto* s = car.addComponent<eng::AudioSource>();
    s->clip = std::move(clip);
    s->loop = true;
    s->volume = 0;
    return s;
}

void startLoop(const eng::Ref<eng::AudioSource>& r) {
    // Skips a missing source and one already playing, so onUpdate() can call this every frame.
    if (auto* s = r.get(); s && !s->playing()) s->play();
}

}  // namespace

CarAudio* CarAudio::install(eng::GameObject& car) {
    const auto& c = carsounds::clips();
    auto* a = car.addComponent<CarAudio>();
    a->engine = loopSource(car, c.engine);
    a->tyres = loopSource(car, c.squeal);
    a->nitro = loopSource(car, c.nitro);
    a->horn = loopSource(car, c.horn);
    a->effects = car.addComponent<eng::AudioSource>();
    return a;
}

float CarAudio::effectsLevel() const {
    DataHolder* d = DataHolder::Instance;
    // Without a DataHolder the effects play at full level.
    return d ? std::clamp(d->GData.SFXLevel, 0.0f, 1.0f) : 1.0f;
}

void CarAudio::onEnable() {
    // Takes the present gear as the starting point, so enabling the component doesn't sound a gear
    // change.
    if (auto* vc = getComponent<eng::VehicleController>()) lastGear_ = vc->currentGear();
}

void CarAudio::onDisable() {
    hornHeld_ = false;
}

void CarAudio::onUpdate() {
    auto* vc = getComponent<eng::VehicleController>();
    if (!vc) return;
    for (auto* r : {&engine, &tyres, &nitro, &horn}) startLoop(*r);
    // A paused game is a silent one; the effects level scales everything else.
    const float level = world().time().timeScale() > 0 ? effectsLevel() : 0.0f;

    // Maps 800..7000 rpm to 0..1. At 3900 rpm revs is 0.5, and with full throttle the pitch
    // becomes 1.375 and the volume 0.875 of the level.
    const float revs = std::clamp((vc->engineRpm() - 800.0f) / 6200.0f, 0.0f, 1.0f);
    const float throttle = std::clamp(std::fabs(vc->input.throttle), 0.0f, 1.0f);
    if (auto* e = engine.get()) {
        e->pitch = 0.55f + 1.45f * revs + 0.1f * throttle;
        e->volume = level * (0.3f + 0.45f * throttle + 0.25f * revs);
    }

    const int gear = vc->currentGear();
    if (gear != lastGear_) {
        if (auto* fx = effects.get(); fx && level > 0) {
            fx->volume = level;
            fx->playOneShot(carsounds::clips().gear, 0.7f);
        }
        // Updated even when no clunk was played, so a shift made in silence isn't heard later.
        lastGear_ = gear;
    }

    float slip = 0;
    for (int i = 0; i < vc->wheelCount(); ++i) {
        eng::WheelState w = vc->wheel(i);
        if (w.grounded) slip = std::max(slip, w.slip);
    }
    // Above the 0.35 threshold the squeal starts at a fifth of the level and is full from slip
    // 0.75; slip 0.55 gives half.
    const bool sliding = slip > 0.35f && vc->speed() > 8;
    if (auto* t = tyres.get()) {
        t->volume = sliding ? level * std::clamp((slip - 0.35f) / 0.4f, 0.2f, 1.0f) : 0.0f;
        t->pitch = 0.9f + 0.25f * slip;
    }

    // The boost multiplier rests at 1.0, so only a value clearly above it counts, and only with
    // the throttle applied.
    const bool boosting = vc->useNitro && vc->input.boost > 1.01f && throttle > 0.05f;
    if (auto* n = nitro.get()) n->volume = boosting ? level * 0.8f : 0.0f;
    if (auto* h = horn.get()) h->volume = hornHeld_ ? level * 0.9f : 0.0f;
}

void CarAudio::onCollisionEnter(const eng::Collision& collision) {
    hit(collision.relativeVelocity.length());
}

void CarAudio::hit(float closing) {
    if (closing < 1.5f) return;  // a touch, not a hit
    const double now = world().time().time();
    if (lastHitTime_ >= 0 && now - lastHitTime_ < 0.12) return;  // one crunch per impact
    lastHitTime_ = now;
    auto* fx = effects.get();
    if (!fx) return;
    // With the default of 15, closing at 6 m/s gives 0.4. This is recorded even while paused, when
    // the source itself is muted.
    lastHitVolume_ = std::clamp(closing / impactForFullHit, 0.1f, 1.0f);
    fx->volume = world().time().timeScale() > 0 ? effectsLevel() : 0.0f;
    fx->playOneShot(carsounds::clips().hit, lastHitVolume_);
}
