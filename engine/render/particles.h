#pragma once
// Particle effects simulated on the CPU and drawn as camera-facing quads (one instanced draw
// per system): tyre smoke, sparks, nitro flames. Skid marks: fading ribbons of flat quads on
// the ground. Both are headless state; the platform layer only draws them. Particle systems
// neither emit nor draw below the quality level that allows particles.
#include <deque>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace eng {

struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.5f;  // current side length, metres
    Color color;        // current colour
};

class ParticleSystem : public Component {
  public:
    ParticleSystem();

    bool emitting = false;
    float rate = 30;  // particles per second while emitting
    float lifetime = 1.2f;
    float startSpeed = 1.5f;
    float speedJitter = 0.5f;  // share of the speed drawn at random
    Vec3 direction{0, 1, 0};   // direction of emission, in the world or (localDirection) the object's frame
    bool localDirection = false;
    float spread = 0.5f;       // random sideways share of the direction
    float emitRadius = 0.1f;   // random offset around the object's position
    Vec3 gravity{0, 0.6f, 0};  // smoke rises, sparks fall
    float drag = 1.2f;         // velocity lost per second (share)
    float startSize = 0.4f, endSize = 1.6f;
    Color startColor{1, 1, 1, 0.55f}, endColor{1, 1, 1, 0};
    int maxParticles = 160;
    // Soft dot, unlit, see-through by default; additive for flames and sparks.
    MaterialRef material;

    // Emits `count` particles at once (sparks of a hit), even while not emitting.
    void emit(int count);
    void clear() { particles_.clear(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Advances every particle and emits for `dt` seconds (the frame does it in its updates).
    void simulate(float dt);
    bool allowed() const;  // the quality level lets particles run

  protected:
    void onUpdate() override;
    void onDisable() override { particles_.clear(); }

  private:
    void spawn();
    std::vector<Particle> particles_;
    float pending_ = 0;
    Random random_;
};

// Tracks of tyre marks. A track grows while `addPoint` is called for it each frame and is cut
// by `endTrack`; every segment fades out over `fadeTime` and is dropped then, the oldest
// first when more than `maxSegments` exist.
class SkidMarks : public Component {
  public:
    struct Segment {
        Vec3 from, to, normal;
        float width;
        float age;
        float strength;  // 0..1 opacity at birth
    };
    float fadeTime = 18;
    int maxSegments = 600;
    float minLength = 0.25f;  // a point closer than this to the last one extends nothing
    MaterialRef material;

    SkidMarks();
    void addPoint(int track, Vec3 point, Vec3 normal, float width, float strength);
    void endTrack(int track);
    const std::deque<Segment>& segments() const { return segments_; }
    // Opacity of a segment now.
    float opacity(const Segment& s) const;
    void advance(float dt);

  protected:
    void onUpdate() override;

  private:
    struct Track {
        bool open = false;
        Vec3 last;
    };
    std::vector<Track> tracks_;
    std::deque<Segment> segments_;
};

}  // namespace eng
