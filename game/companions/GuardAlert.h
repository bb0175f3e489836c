#pragma once
// A watcher's reaction to its vision cone: while the cone sees the player the guard stops its
// sweep, turns to face them, shows its alert mark and whistles once per sighting; when the
// player is gone it takes up its sweep again. It never blocks or catches anyone.
#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "game/companions/EnemyVision.h"

class GuardAlert : public eng::Component {
  public:
    eng::Ref<EnemyVision> vision;
    eng::Ref<eng::GameObject> alertMark;
    eng::Ref<eng::AudioSource> whistle;
    float sweepAngle = 35;  // degrees either side of the post's heading
    float sweepPeriod = 6;  // seconds for one look left and right
    float turnSpeed = 120;  // degrees per second towards a seen player
    int sightings() const { return sightings_; }
    bool alerted() const { return seen_; }

  protected:
    void onStart() override;
    void onLateUpdate() override;

  private:
    float baseYaw_ = 0, yaw_ = 0, clock_ = 0;
    bool seen_ = false;
    int sightings_ = 0;
};
