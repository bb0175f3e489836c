#pragma once
// The driven car's sound: the engine note follows the revs and the throttle, gear changes
// clunk, the tyres squeal while they slide, hits sound as hard as the impact, nitro rushes and
// the horn blares while held. Every sound sits under the player's effects level and falls
// silent while the game is paused.
#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class GameObject;
struct Collision;
}  // namespace eng

class CarAudio : public eng::Component {
  public:
    eng::Ref<eng::AudioSource> engine, tyres, effects, nitro, horn;
    float impactForFullHit = 15;  // m/s of closing speed for a hit at full volume

    // Adds the sources with their clips to a drivable car.
    static CarAudio* install(eng::GameObject& car);

    void Horn(bool held) { hornHeld_ = held; }
    // A hit at this closing speed (m/s); a mere touch makes no sound.
    void hit(float closingSpeed);
    bool hornHeld() const { return hornHeld_; }
    // Volume of the last hit, 0..1 of the effects level.
    float lastHitVolume() const { return lastHitVolume_; }

  protected:
    void onEnable() override;
    void onUpdate() override;
    void onDisable() override;
    void onCollisionEnter(const eng::Collision& collision) override;

  private:
    float effectsLevel() const;
    int lastGear_ = 0;
    bool hornHeld_ = false;
    float lastHitVolume_ = 0;
    double lastHitTime_ = -1;
};
