// Value tweens: play, pause, rewind, loops and yoyo, on scaled time.
#include "engine/core/tween.h"

#include <gtest/gtest.h>

#include "tests/support/fixture.h"

namespace {

class TweenTest : public testing_support::WorldTest {
  protected:
    // Linear from 1 to 2 in 0.1 s makes the scale 1 + t / 0.1, so 0.05 s gives 1.5.
    eng::ScaleTween* make() {
        auto* t = world->createObject("Pulse")->addComponent<eng::ScaleTween>();
        t->duration = 0.1f;
        t->ease = eng::Ease::Linear;
        t->from = {1, 1, 1};
        t->to = {2, 2, 2};
        return t;
    }
    float scale(eng::Tween* t) { return t->transform().localScale().x; }
};

TEST_F(TweenTest, PlaysOnceToTheEndAndRewindsToTheStart) {
    auto* t = make();
    t->play();
    run(0.05);
    EXPECT_NEAR(scale(t), 1.5f, 0.01f);
    run(0.1);
    EXPECT_FALSE(t->isPlaying());
    // The runs add up to 0.15 s, past the end, so the value must stop at exactly 2.
    EXPECT_FLOAT_EQ(scale(t), 2.0f);
    t->rewind();
    EXPECT_FLOAT_EQ(scale(t), 1.0f);
    EXPECT_FALSE(t->isPlaying());
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    auto* t = make();
    t->play();
    run(0.03);
    t->pause();
    float held = scale(t);
    run(0.5);
    EXPECT_FLOAT_EQ(scale(t), held);
    t->play();
    // 0.2 s more than covers the 0.07 s or so that was left at the pause.
    run(0.2);
    EXPECT_FLOAT_EQ(scale(t), 2.0f);
}

TEST_F(TweenTest, YoyoLoopsPulseUntilRewoundAndStandStillAtTimeScaleZero) {
    auto* t = make();
    t->loops = -1;
    t->yoyo = true;
    t->play();
    run(0.15);
    // 0.1 s up and 0.05 s back down gives 1.5 again, which only the yoyo direction explains at
    // this time.
    EXPECT_NEAR(scale(t), 1.5f, 0.02f);  // on the way back
    run(1.0);
    // After 1.15 s more than eleven passes are over, so a finite loop count of one would have
    // ended.
    EXPECT_TRUE(t->isPlaying());
    world->time().setTimeScale(0);
    float held = scale(t);
    run(0.3);
    EXPECT_FLOAT_EQ(scale(t), held);
    t->rewind();
    EXPECT_FLOAT_EQ(scale(t), 1.0f);
    EXPECT_EQ(t->rewindCount(), 1);
}

}  // namespace
