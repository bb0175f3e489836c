#pragma once
// The levels of the Parking and Drift modes. A level object carries one ChallengeLevel; once
// the scene is up (after the mission controller put the player on foot) the level puts the
// player in the chosen car at its start, runs the HUD's countdown and decides completion:
// a Parking level when the car stands still inside its bay, a Drift level when the banked
// drift score reaches the target. Cones (ParkingCone) fail the level or cost time on contact.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class ChallengeLevel : public eng::Component {
  public:
    enum class Kind { Parking, Drift };
    Kind kind = Kind::Parking;
    eng::Ref<eng::GameObject> PlayerPos;  // where the car starts
    float TimeLimit = 60;
    std::string objective;

    // Parking: the bay (its position and heading), how far off the car may stand, how long it
    // must stand still there.
    eng::Ref<eng::GameObject> Bay;
    float bayHalfWidth = 0.9f, bayHalfLength = 1.8f, bayMaxAngle = 20;
    float holdSeconds = 1.0f;
    float stillSpeed = 3;  // km/h

    // Drift: the banked score that completes the level.
    int targetScore = 100;

    // Whether the driven car stands inside the bay now (position and heading).
    bool carInBay() const;
    float heldInBay() const { return held_; }
    bool started() const { return started_; }

  protected:
    void onStart() override;
    void onUpdate() override;
    int executionOrder() const override { return 100; }  // after the mission controller's start

  private:
    void begin();
    void complete();
    bool started_ = false, done_ = false;
    float held_ = 0;
};

// A cone beside a parking bay: the first touch by the player's car fails the level, or
// takes `costSeconds` off the clock when that is above 0.
class ParkingCone : public eng::Component {
  public:
    float costSeconds = 0;
    bool hit = false;
    void onCollisionEnter(const eng::Collision& collision) override;
};
