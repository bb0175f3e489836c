/*
 * Checks the animator's state machine and its root motion by setting parameters, advancing frames
 * and reading back the state or the movement. One fixture helper supplies a small transition table
 * for the state tests, and a shared clip with uneven speed supplies the motion tests. Parameter
 * changes take effect when a frame runs, so the tests step a frame before they look at the state.
 */
#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include "tests/support/fixture.h"

using namespace eng;

namespace {

class AnimatorTest : public testing_support::WorldTest {
  protected:
    // The fields are source state, target state, parameter and wanted value, then a trigger flag
    // and an exit time. "*" matches whatever state is current, so Run, Walk and Throw need no
    // separate entry per source.
    Animator* dog() {
        auto* a = world->createObject("Dog")->addComponent<Animator>();
        a->addTransition({"*", "Run", "IsRunning", true});
        a->addTransition({"*", "Walk", "IsWalking", true});
        a->addTransition({"Run", "Idle", "IsRunning", false});
        a->addTransition({"Walk", "Idle", "IsWalking", false});
        a->addTransition({"*", "Throw", "BallThrow", true, true});
        // This one waits on time instead of a parameter: Throw goes back to Idle after 0.5 s.
        a->addTransition({"Throw", "Idle", "", true, false, 0.5f});
        return a;
    }
};

TEST_F(AnimatorTest, BoolsMoveBetweenStatesAndTriggersFireOnce) {
    Animator* a = dog();
    EXPECT_EQ(a->currentState(), "Idle");
    a->setBool("IsWalking", true);
    frame();
    EXPECT_EQ(a->currentState(), "Walk");
    EXPECT_TRUE(a->getBool("IsWalking"));
    a->setBool("IsWalking", false);
    // Both bools change before one frame, so leaving Walk and entering Run are both due. The test
    // expects Run by the end of that frame.
    a->setBool("IsRunning", true);
    frame();
    EXPECT_EQ(a->currentState(), "Run");
    a->setBool("IsRunning", false);
    frame();
    EXPECT_EQ(a->currentState(), "Idle");

    a->setTrigger("BallThrow");
    EXPECT_TRUE(a->isTriggerSet("BallThrow"));
    frame();
    EXPECT_EQ(a->currentState(), "Throw");
    EXPECT_FALSE(a->isTriggerSet("BallThrow")) << "consumed";
    // 0.3 s is short of the 0.5 s exit time; the second run brings the total to 0.6 s and passes
    // it.
    run(0.3);
    EXPECT_EQ(a->currentState(), "Throw") << "plays for its exit time";
    run(0.3);
    EXPECT_EQ(a->currentState(), "Idle");
    EXPECT_FALSE(a->getBool("Unknown"));
}

TEST_F(AnimatorTest, ResetTriggerCancelsAPendingOne) {
    Animator* a = dog();
    a->setTrigger("BallThrow");
    a->resetTrigger("BallThrow");
    frame();
    EXPECT_EQ(a->currentState(), "Idle");
}

}  // namespace

namespace {

// A looping stride of 1 m per 0.5 s cycle that surges in its second half, and a one-shot
// stumble back that comes to rest.
Animator::RootMotionClip stride() {
    Animator::RootMotionClip c;
    c.state = "Walk";
    c.length = 0.5f;
    // Uneven keys show whether time is mapped within the cycle: a constant speed would give 0.5 m
    // at 0.25 s, not 0.3.
    c.keys = {{0, {}}, {0.25f, {0, 0, 0.3f}}, {0.5f, {0, 0, 1}}};
    return c;
}

// Between keys the movement is linear: 0.375 s is halfway from 0.3 to 1, so 0.65. At 0.75 s the
// loop has one full cycle of 1 m plus 0.3, so 1.3, while the one-shot stays at 1 m long after its
// end.
TEST(RootMotionClipTest, LoopsCarryOnByTheCycleAndOneShotsHoldTheirEnd) {
    Animator::RootMotionClip walk = stride();
    Animator::RootMotionClip stumble = stride();
    stumble.loop = false;
    struct Case {
        const Animator::RootMotionClip* clip;
        float time, z;
    } cases[] = {{&walk, 0, 0},       {&walk, 0.125f, 0.15f},    {&walk, 0.375f, 0.65f}, {&walk, 0.75f, 1.3f},
                 {&walk, 2.0f, 4.0f}, {&stumble, 0.375f, 0.65f}, {&stumble, 3.0f, 1.0f}};
    for (const Case& c : cases) EXPECT_NEAR(c.clip->displacementAt(c.time).z, c.z, 1e-4f) << c.time;
}

TEST_F(AnimatorTest, AClipsRootMotionMovesItsTurnedObjectFrameByFrame) {
    auto* o = world->createObject("Walker");
    o->transform().setEulerAngles({0, 90, 0});  // facing +x
    auto* a = o->addComponent<Animator>();
    a->rootMotionClips.push_back(stride());
    a->addTransition({"*", "Walk", "Walk", true});
    a->setBool("Walk", true);
    // This frame enters Walk and is left out of the sum, which starts with the loop below.
    frame(0.02f);
    ASSERT_EQ(a->currentState(), "Walk");
    Vec3 sum{};
    for (int i = 0; i < 40; ++i) {  // 0.8 s of the state
        frame(0.02f);
        sum += a->deltaPosition();
        a->applyBuiltinRootMotion();
    }
    // 0.8 s is one cycle plus 0.3 s, so 1 + 0.3 + 0.7 * 0.2 = 1.44 m.
    EXPECT_NEAR(sum.x, stride().displacementAt(0.8f).z, 0.01f) << "the clip's forward is the object's +x";
    EXPECT_NEAR(sum.z, 0, 1e-3f);
    EXPECT_NEAR(o->transform().position().x, sum.x, 1e-4f);
    a->play("Idle");
    frame(0.02f);
    EXPECT_EQ(a->deltaPosition().sqrLength(), 0) << "a state without root motion moves nothing";
}

}  // namespace
