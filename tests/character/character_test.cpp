/*
 * Walks a character over simple box worlds at a fixed time step and checks where it ends up and
 * what it reports about itself. The fixture lays the ground, walker() builds the character, and
 * walk() feeds it input while advancing frames. Positions therefore depend on physics, and the
 * expectations leave room for speeding up and settling.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/character/third_person_character.h"
#include "tests/physics/physics_fixture.h"

using namespace eng;
using physics_test::ContactLog;

namespace {

constexpr float kDt = 0.02f;

class CharacterTest : public physics_test::PhysicsTest {
  protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        ground(400);
    }
    ThirdPersonCharacter* walker(Vec3 at = {0, 0.05f, 0}) {
        auto* o = world->createObject("OnFootController");
        o->tag = "Player";
        o->transform().setPosition(at);
        return ThirdPersonCharacter::build(*o);
    }
    void walk(ThirdPersonCharacter* c, double seconds, Vec2 move, bool runKey = false) {
        // Adding 0.5 rounds to the nearest frame count before the cast truncates: 0.5 s / 0.02
        // gives 25 frames even if the float division lands slightly below 25.
        long frames = static_cast<long>(seconds / kDt + 0.5);
        for (long i = 0; i < frames; ++i) {
            // The input is written again before each frame, so the stick counts as held for the
            // whole walk whether or not a frame consumes it.
            c->input = {move, runKey, false};
            frame(kDt);
        }
    }
    Vec3 pos(ThirdPersonCharacter* c) { return c->transform().position(); }
};

TEST_F(CharacterTest, WalksAndRunsAtItsSpeedsAndTurnsTowardItsMotion) {
    auto* c = walker();
    run(0.5, kDt);
    EXPECT_TRUE(c->isGrounded());
    walk(c, 2, {0, 1});
    EXPECT_NEAR(c->speed(), c->walkSpeed, 0.1f);
    EXPECT_NEAR(pos(c).z, 2 * c->walkSpeed, 0.5f);
    EXPECT_TRUE(c->isMoving());
    EXPECT_FALSE(c->isRunning());
    walk(c, 2, {1, 0}, true);
    EXPECT_NEAR(c->speed(), c->runSpeed, 0.2f);
    EXPECT_TRUE(c->isRunning());
    EXPECT_GT(c->transform().forward().x, 0.99f) << "faces where it runs";
    EXPECT_NEAR(pos(c).y, 0, 0.05f) << "stays on the ground";
    walk(c, 1, {0, 0});
    EXPECT_LT(c->speed(), 0.05f);
    EXPECT_FALSE(c->isMoving());
}

TEST_F(CharacterTest, BuildingsBlockItButKerbsDoNot) {
    struct Case {
        float obstacleHeight;
        bool passes;
    };
    for (Case k : {Case{0.15f, true}, Case{0.3f, true}, Case{0.6f, false}, Case{8.0f, false}}) {
        // A fresh world per case removes the previous obstacle, and with it the ground from SetUp,
        // which has to be laid again.
        makeWorld();
        ground(400);
        // Centred at z 13 and 20 deep, the box has its near face at z 3; centring it at half its
        // height puts its top at obstacleHeight.
        box("Obstacle", {0, k.obstacleHeight / 2, 13}, {20, k.obstacleHeight, 20});
        auto* c = walker();
        walk(c, 6, {0, 1});
        if (k.passes) {
            EXPECT_GT(pos(c).z, 7.5f) << k.obstacleHeight;
            EXPECT_NEAR(pos(c).y, k.obstacleHeight, 0.1f) << "standing on it";
        } else {
            // A blocked character stops with its centre one radius short of the face at z 3; 0.1
            // is tolerance.
            EXPECT_LT(pos(c).z, 3.0f - c->radius + 0.1f) << k.obstacleHeight;
            EXPECT_NEAR(pos(c).y, 0, 0.1f);
        }
    }
}

TEST_F(CharacterTest, WalksIntoATriggerAndCannotLeaveTheMap) {
    auto* pad = box("PickableCar", {0, 1, 6}, {3, 2, 3}, true);
    auto* plog = pad->addComponent<ContactLog>();
    auto* c = walker();
    c->boundsEnabled = true;
    c->boundsMin = {-10, -10, -10};
    c->boundsMax = {10, 50, 10};
    // The pad spans z 4.5 to 7.5 and the map ends at z 10, so one straight run enters the trigger,
    // leaves it and then presses against the limit.
    walk(c, 4, {0, 1}, true);
    EXPECT_EQ(plog->count("enter:OnFootController"), 1);
    EXPECT_EQ(plog->count("exit:OnFootController"), 1);
    EXPECT_LE(pos(c).z, 10.001f);
    EXPECT_GT(pos(c).z, 9.5f);
}

TEST_F(CharacterTest, DrivesItsAnimatorsWalkAndRunFlags) {
    auto* c = walker();
    // The model is attached after build(), so the character has to find an Animator that did not
    // exist when it was made.
    auto* anim = world->createObject("Model", &c->gameObject())->addComponent<Animator>();
    walk(c, 0.5, {0, 1});
    EXPECT_TRUE(anim->getBool("Walk"));
    EXPECT_FALSE(anim->getBool("Run"));
    walk(c, 0.5, {0, 1}, true);
    EXPECT_TRUE(anim->getBool("Run"));
    EXPECT_FALSE(anim->getBool("Walk"));
    walk(c, 0.5, {0, 0});
    EXPECT_FALSE(anim->getBool("Run") || anim->getBool("Walk"));
}

TEST_F(CharacterTest, FollowCameraStaysBehindAndOrbitsWithinLimits) {
    auto* c = walker();
    auto* camObj = world->createObject("PlayerCharacterCam");
    auto* cam = camObj->addComponent<CharacterFollowCamera>();
    cam->target = &c->gameObject();
    cam->snap();
    walk(c, 1, {0, 1});
    Vec3 toTarget = pos(c) - camObj->transform().position();
    EXPECT_GT(toTarget.z, 2.0f);
    // A step this large overshoots the range either way, so the pitch must land exactly on its
    // limit.
    cam->orbit(0, 10000);
    EXPECT_EQ(cam->pitch, cam->maxPitch);
    cam->orbit(0, -10000);
    EXPECT_EQ(cam->pitch, cam->minPitch);
    // Moves follow the camera's heading: "forward" is away from the camera.
    cam->pitch = 10;
    cam->yaw = 90;
    cam->snap();
    c->view = camObj;
    Vec3 before = pos(c);
    walk(c, 1, {0, 1});
    Vec3 moved = pos(c) - before;
    Vec3 camFwd = camObj->transform().forward();
    // The height is dropped because the camera looks downward while the character moves on the
    // ground. A dot product of 0.9 allows about 26 degrees, which leaves room for the turn out of
    // the previous walk along z.
    EXPECT_GT(dot(moved.normalized(), Vec3{camFwd.x, 0, camFwd.z}.normalized()), 0.9f);
}

}  // namespace
