/*
 * Moves the dog in the physics step through three states held in two flags: follow while
 * isFollowingPlayer is set, fetch while only isFetchingBall is, comeBack while neither is. STAY
 * starts the ThrowBall sequence, which spawns the ball and switches to fetch; reaching the ball
 * destroys it and leads to comeBack, and arriving there restores follow. nextBall stays set for
 * that whole trip, so a second throw cannot start during it.
 */
#include "game/companions/dogController.h"

#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"

namespace {
// Steps at most maxStep and lands exactly on the target instead of passing it. The second test
// keeps a near-zero length out of the division when maxStep is 0.
eng::Vec3 moveTowards(eng::Vec3 from, eng::Vec3 to, float maxStep) {
    eng::Vec3 d = to - from;
    float len = d.length();
    if (len <= maxStep || len < 1e-6f) return to;
    return from + d / len * maxStep;
}
}  // namespace

void dogController::onEnable() {
    isFollowingPlayer = true;
    isFetchingBall = false;
    nextBall = false;
    // A ball left from an interrupted fetch would make STAY refuse new throws.
    if (eng::GameObject* b = ball.get()) world().destroy(b);
    ball = nullptr;
}

eng::GameObject* dogController::livePlayer() const {
    eng::GameObject* p = player.get();
    return p && p->activeInHierarchy() ? p : nullptr;
}

void dogController::setRunning(bool running, bool walking) {
    if (eng::Animator* a = dogAnimator.get()) {
        a->setBool("IsRunning", running);
        a->setBool("IsWalking", walking);
    }
}

void dogController::onFixedUpdate() {
    // follow and comeBack dereference player unchecked, so they rely on this test.
    if (!livePlayer()) return;
    float dt = world().time().deltaTime();
    if (isFollowingPlayer)
        follow(dt);
    else if (isFetchingBall)
        fetch(dt);
    else
        comeBack(dt);
}

void dogController::follow(float dt) {
    eng::Transform& p = player->transform();
    eng::Vec3 target = p.position() + p.forward() * forwardDistance + p.right() * distanceFromPlayer +
                       p.up() * upwardDistance;
    eng::Vec3 here = transform().position();
    // At followSpeed 5 and a 0.02 s step the dog closes a tenth of the gap; the clamp stops a long
    // step from overshooting.
    float t = eng::clamp01(followSpeed * dt);
    transform().setPosition(here + (target - here) * t);
    transform().setRotation(p.rotation());
    float speed = 0;
    if (auto* body = player->getComponent<eng::Rigidbody>()) speed = body->velocity().length();
    if (speed >= 0.1f && speed < walkSpeedThreshold)
        setRunning(false, true);
    else
        setRunning(speed > walkSpeedThreshold, false);
}

void dogController::fetch(float dt) {
    eng::GameObject* b = ball.get();
    if (!b) return;
    eng::Vec3 target = b->transform().position() + eng::Vec3::up() * upwardDistance;
    eng::Vec3 now = moveTowards(transform().position(), target, fetchSpeed * dt);
    transform().setPosition(now);
    setRunning(true, false);
    if (distance(now, target) < 0.5f) {
        isFetchingBall = false;
        isFollowingPlayer = false;
        world().destroy(b);
        ball = nullptr;
    }
}

void dogController::comeBack(float dt) {
    eng::Transform& p = player->transform();
    eng::Vec3 target = p.position() + p.forward() * forwardDistance + eng::Vec3::up() * upwardDistance;
    eng::Vec3 now = moveTowards(transform().position(), target, returnSpeed * dt);
    transform().setPosition(now);
    // Our player's origin is at its feet, the dog's a metre up: it turns level to face them.
    eng::Vec3 face = p.position();
    face.y = now.y;
    // With the dog right at that point there is no direction to look in.
    if (distance(face, now) > 1e-3f) transform().lookAt(face);
    setRunning(true, false);
    if (distance(now, target) <= 0.1f) {
        nextBall = false;
        isFollowingPlayer = true;
        isFetchingBall = false;
        adShow = false;
    }
}

void dogController::STAY() {
    if (!nextBall && !ball) startSequence(ThrowBall());
    adShow = true;
}

eng::Sequence dogController::ThrowBall() {
    if (eng::Animator* a = playerAnim.get()) a->setTrigger("BallThrow");
    // Set before the first wait, so another STAY in the 0.65 s before the ball exists is refused.
    nextBall = true;
    co_await eng::Wait{0.5f};
    if (eng::AudioSource* bark = dogSound.get()) bark->play();
    co_await eng::Wait{0.15f};
    // Looked up only after the waits, since the player may have gone meanwhile.
    eng::GameObject* p = player.get();
    eng::GameObject* b = p ? world().instantiate(ballTemplate) : nullptr;
    if (!b) {
        // No player or no ball to throw: nothing to fetch, and the button works again.
        nextBall = false;
        co_return;
    }
    b->transform().setPositionAndRotation(
        p->transform().position() + p->transform().forward() * 2.0f + eng::Vec3::up() * 1.0f,
        eng::Quat::identity());
    ball = b;
    if (auto* body = b->getComponent<eng::Rigidbody>())
        body->addForce(p->transform().forward() * 10.0f, eng::ForceMode::Impulse);
    // Switched only once ball is set, because fetch does nothing without one.
    isFollowingPlayer = false;
    isFetchingBall = true;
}
