/*
 * Places smoke, skid marks and sparks from the vehicle's wheel states and collisions.
 * onLateUpdate() refreshes smoke and marks for each wheel, while sparks come in a single burst per
 * collision. The wheel index ties a wheel to its smoke system and, offset by trackBase, to its
 * skid track.
 */
#include "game/vehicle/TyreEffects.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"

void TyreEffects::onStart() {
    // A SkidMarks object that is already set is kept; otherwise one is looked up in the world.
    if (!marks) marks = world().findObjectOfType<eng::SkidMarks>();
}

void TyreEffects::onLateUpdate() {
    eng::VehicleController* v = car.get();
    if (!v) return;
    const float radius = v->carSpec.wheelRadius;
    for (int i = 0; i < v->wheelCount(); ++i) {
        eng::WheelState w = v->wheel(i);
        eng::Vec3 contact = w.position - eng::Vec3::up() * radius;
        // The smoke list may be shorter than the wheel count; wheels beyond it still leave marks.
        if (i < static_cast<int>(smoke.size())) {
            if (eng::ParticleSystem* ps = smoke[static_cast<size_t>(i)].get()) {
                ps->transform().setPosition(contact + eng::Vec3::up() * 0.15f);
                ps->emitting = v->isSmoking(i);
                eng::Color c = v->tyreSmokeColor(i);
                ps->startColor = {c.r, c.g, c.b, 0.55f};
                ps->endColor = {c.r, c.g, c.b, 0};
            }
        }
        if (eng::SkidMarks* m = marks.get()) {
            // A light slide draws a fainter mark: slip 0.5 gives a strength of 0.65. Ending the
            // track otherwise keeps the next skid from joining the last.
            if (w.grounded && w.slip >= markSlip && v->speed() > 5)
                m->addPoint(trackBase + i, contact, eng::Vec3::up(), markWidth, 0.35f + 0.6f * w.slip);
            else
                m->endTrack(trackBase + i);
        }
    }
}

void TyreEffects::onDisable() {
    // No update follows to switch the smoke off, so it's done here.
    for (auto& s : smoke)
        if (auto* ps = s.get()) ps->emitting = false;
    if (auto* m = marks.get())
        for (int i = 0; i < 4; ++i) m->endTrack(trackBase + i);
}

void TyreEffects::onCollisionEnter(const eng::Collision& collision) {
    eng::ParticleSystem* ps = sparks.get();
    // The empty check must come before front() is used below.
    if (!ps || collision.relativeVelocity.length() < sparkSpeed || collision.contacts.empty()) return;
    ps->transform().setPosition(collision.contacts.front().point);
    ps->emit(10 + static_cast<int>(collision.relativeVelocity.length()));
}
