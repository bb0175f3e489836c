/*
 * Runs two effects as plain state: short-lived particles, and tyre marks made of fading segments.
 * Each frame update passes the frame's time to simulate() or advance(), which ages what exists and
 * drops what has expired. Particles come from a steady rate or from bursts, and both pass through
 * spawn(), which holds the cap. Marks grow from points fed in per track.
 */
#include "engine/render/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"

namespace eng {

namespace {
Color lerpColor(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

MaterialRef softMaterial(const char* name) {
    auto m = std::make_shared<Material>(name, ShaderKind::Unlit);
    m->mainTexture = Texture::softDot();
    m->blend = BlendMode::Transparent;
    // Above the default queue of 2000, so particles draw after ordinary materials.
    m->renderQueue = 3000;
    return m;
}
}  // namespace

// The fixed seed makes systems with equal settings and equal calls repeat the same motion.
ParticleSystem::ParticleSystem() : material(softMaterial("Particle")), random_(12345) {}

bool ParticleSystem::allowed() const {
    return world().app().runsParticles();
}

void ParticleSystem::spawn() {
    // Particles stay in order of birth, so the first is the oldest and gives way to the new one.
    if (static_cast<int>(particles_.size()) >= maxParticles) particles_.erase(particles_.begin());
    Particle p;
    Vec3 jitter{random_.range(-1.0f, 1.0f), random_.range(-1.0f, 1.0f), random_.range(-1.0f, 1.0f)};
    p.position = transform().position() + jitter * emitRadius;
    Vec3 side{random_.range(-1.0f, 1.0f), random_.range(-1.0f, 1.0f), random_.range(-1.0f, 1.0f)};
    Vec3 base = localDirection ? transform().transformDirection(direction) : direction;
    // The base is normalized before the sideways part is added, so spread means the same for a
    // direction of any length.
    Vec3 dir = (base.normalized() + side * spread).normalized();
    // With speed 1.5 and jitter 0.5, a draw of 0.5 gives 1.5 * (1 - 0.25) = 1.125.
    p.velocity = dir * (startSpeed * (1 - speedJitter * random_.value()));
    p.lifetime = lifetime * random_.range(0.75f, 1.0f);
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::emit(int count) {
    if (!allowed()) return;
    for (int i = 0; i < count; ++i) spawn();
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0) return;
    // Held at 0 because a long step would otherwise reverse the motion: drag 1.2 over one second
    // gives -0.2.
    const float keep = std::max(0.0f, 1 - drag * dt);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity = p.velocity * keep + gravity * dt;
        p.position += p.velocity * dt;
        float t = clamp01(p.age / std::max(p.lifetime, 1e-3f));
        p.size = lerp(startSize, endSize, t);
        p.color = lerpColor(startColor, endColor, t);
    }
    // Runs before new particles are spawned, so expired ones don't use up the cap. The newcomers
    // first age and move in the next step.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!emitting) {
        // Drops the leftover fraction, so a later start begins from zero.
        pending_ = 0;
        return;
    }
    // Carries fractions between steps: a rate of 30 at 60 steps per second adds 0.5 each time, one
    // particle every second step.
    pending_ += rate * dt;
    while (pending_ >= 1) {
        spawn();
        pending_ -= 1;
    }
}

void ParticleSystem::onUpdate() {
    if (!allowed()) {
        particles_.clear();
        return;
    }
    simulate(world().time().deltaTime());
}

SkidMarks::SkidMarks() : material(std::make_shared<Material>("SkidMark", ShaderKind::Unlit)) {
    material->setColor({0.05f, 0.05f, 0.05f, 1});
    material->blend = BlendMode::Transparent;
    material->renderQueue = 2500;
}

void SkidMarks::addPoint(int track, Vec3 point, Vec3 normal, float width, float strength) {
    if (track < 0) return;
    if (track >= static_cast<int>(tracks_.size())) tracks_.resize(static_cast<size_t>(track) + 1);
    Track& t = tracks_[static_cast<size_t>(track)];
    // The first point only opens the track; a segment needs two.
    if (!t.open) {
        t.open = true;
        t.last = point;
        return;
    }
    // The last point stays put, so slow movement adds up: steps of 0.1 draw a segment at the
    // third, once 0.3 passes the minimum of 0.25.
    if (distance(t.last, point) < minLength) return;
    segments_.push_back({t.last, point, normal.normalized(), width, 0, clamp01(strength)});
    t.last = point;
    while (static_cast<int>(segments_.size()) > maxSegments) segments_.pop_front();
}

// Segments already laid stay and fade. The next point opens the track afresh, leaving a gap
// instead of a joining line.
void SkidMarks::endTrack(int track) {
    if (track >= 0 && track < static_cast<int>(tracks_.size()))
        tracks_[static_cast<size_t>(track)].open = false;
}

float SkidMarks::opacity(const Segment& s) const {
    if (fadeTime <= 0) return s.strength;
    // Linear fade: strength 0.8 at age 9 of 18 gives 0.4.
    return s.strength * clamp01(1 - s.age / fadeTime);
}

// All segments age alike and new ones join at the back, so the front is the oldest and the search
// can stop at the first one still visible.
void SkidMarks::advance(float dt) {
    for (auto& s : segments_) s.age += dt;
    while (!segments_.empty() && segments_.front().age >= fadeTime) segments_.pop_front();
}

void SkidMarks::onUpdate() {
    advance(world().time().deltaTime());
}

}  // namespace eng
