#pragma once
// The companion dog: eases to a spot beside and ahead of the walking player, walks or runs
// with the player's speed, and on the ball button runs after a thrown ball, takes it and
// brings it back. All movement runs in the physics step.
#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/component.h"

class dogController : public eng::Component {
  public:
    eng::Ref<eng::GameObject> player;  // the on-foot player; nothing happens while missing
    eng::Ref<eng::Animator> playerAnim;
    float distanceFromPlayer = 2;
    float forwardDistance = 2;
    float upwardDistance = 1;
    float walkSpeedThreshold = 1;
    float followSpeed = 5;
    float fetchSpeed = 10;
    float returnSpeed = 5;
    eng::Ref<eng::Animator> dogAnimator;
    std::string ballTemplate = "Ball";  // a template with a physics body
    eng::Ref<eng::AudioSource> dogSound;
    bool adShow = false;

    void ballThrowing() { STAY(); }
    void STAY();

    bool isFollowing() const { return isFollowingPlayer; }
    bool isFetching() const { return !isFollowingPlayer && isFetchingBall; }
    bool isReturning() const { return !isFollowingPlayer && !isFetchingBall; }
    bool throwUnderWay() const { return nextBall; }
    eng::GameObject* currentBall() const { return ball.get(); }

  protected:
    void onEnable() override;
    void onFixedUpdate() override;

  private:
    void follow(float dt);
    void fetch(float dt);
    void comeBack(float dt);
    void setRunning(bool running, bool walking);
    eng::Sequence ThrowBall();
    // A player that is gone or switched off (driving) leaves the dog where it is.
    eng::GameObject* livePlayer() const;

    eng::Ref<eng::GameObject> ball;
    bool isFollowingPlayer = true;
    bool isFetchingBall = false;
    bool nextBall = false;
};
