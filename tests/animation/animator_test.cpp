/*
 * Checks how the animator picks states from bools and triggers, using one small dog graph and
 * stepping the world by frames or by time. Parameters are set first and the state is read after a
 * step.
 */
#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include "tests/support/fixture.h"

using namespace eng;

namespace {

class AnimatorTest : public testing_support::WorldTest {
  protected:
    Animator* dog() {
        auto* a = world->createObject("Dog")->addComponent<Animator>();
        a->addTransition({"*", "Run", "IsRunning", true});
        a->addTransition({"*", "Walk", "IsWalking", true});
        a->addTransition({"Run", "Idle", "IsRunning", false});
        a->addTransition({"Walk", "Idle", "IsWalking", false});
        a->addTransition({"*", "Throw", "BallThrow", true, true});
        // Has no parameter to wait for, so the 0.5 exit time alone ends the throw.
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
    // Both Walk to Idle and the wildcard to Run now apply; Run is expected after a single frame.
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
    // 0.3 falls short of the 0.5 exit time; the second run brings it to 0.6, past it.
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
