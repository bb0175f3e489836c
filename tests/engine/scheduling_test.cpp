/*
 * Drives a component's delayed calls and coroutine-style sequences through simulated time and
 * checks when they run, wait and end. The Timer component keeps evidence in vectors: game times
 * for invoked calls, labels for sequence steps. A test starts something on it, advances the world
 * with run() or frame(), and compares those vectors. Calls and scaled waits follow the game clock,
 * so a time scale of zero holds them, while the realtime wait goes on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/fixture.h"

using namespace eng;

namespace {

class Timer : public Component {
public:
    std::vector<double> calls;
    std::vector<double> ticks;
    std::vector<std::string> steps;
    void once() { calls.push_back(world().time().time()); }
    void tick() { ticks.push_back(world().time().time()); }
    // Records first and tests the size after, so with a 0.1 s interval the call at 0.2 s is the
    // second entry and the one that cancels.
    void selfCancel() {
        ticks.push_back(world().time().time());
        if (ticks.size() == 2) cancelInvoke(&Timer::selfCancel);
    }

    // The label is pushed before the wait, so blink(3) gives step0, step1 and step2 at 0, 0.5 and
    // 1.0 s and "done" at 1.5 s.
    Sequence blink(int times) {
        for (int i = 0; i < times; ++i) {
            steps.push_back("step" + std::to_string(i));
            co_await Wait(0.5f);
        }
        steps.push_back("done");
    }
    Sequence realtimeWait() {
        steps.push_back("start");
        co_await WaitRealtime(1.5f);
        steps.push_back("after");
    }
    Sequence untilFlag() {
        co_await WaitUntil{[this] { return flag; }};
        steps.push_back("flag");
        co_await NextFrame{};
        steps.push_back("next");
    }
    bool flag = false;
};

class SchedulingTest : public testing_support::WorldTest {
protected:
    Timer* make(const char* name = "timer") {
        Timer* t = nullptr;
        // The pointer is set inside the callback, so build() has to run it before returning.
        world->build([&] { t = world->createObject(name)->addComponent<Timer>(); });
        return t;
    }
};

struct ScaleCase {
    float timeScale;
    double realSeconds;
    size_t expectedTicks;  // repeating every 1 s of game time, first at 1 s
};

TEST_F(SchedulingTest, RepeatingCallsFollowTheTimeScale) {
    // Scale 0.3 turns 10 real seconds into 3 game seconds, with ticks at 1, 2 and 3. Each case
    // gets a new world so no clock or scale carries over.
    for (ScaleCase c : {ScaleCase{1.0f, 5.0, 5}, ScaleCase{0.0f, 5.0, 0}, ScaleCase{0.3f, 10.0, 3}}) {
        makeWorld();
        Timer* t = make();
        world->time().setTimeScale(c.timeScale);
        t->invokeRepeating(&Timer::tick, 1.0f, 1.0f);
        run(c.realSeconds);
        EXPECT_EQ(t->ticks.size(), c.expectedTicks) << "time scale " << c.timeScale;
        EXPECT_TRUE(t->isInvoking(&Timer::tick));
    }
}

TEST_F(SchedulingTest, OneShotRunsOnceAtItsTimeAndCancelStopsOnlyThatOperation) {
    Timer* t = make();
    t->invoke(&Timer::once, 0.5f);
    t->invokeRepeating(&Timer::tick, 0.1f, 0.1f);
    EXPECT_TRUE(t->isInvoking(&Timer::once));
    run(0.49);
    EXPECT_TRUE(t->calls.empty());
    run(0.02);
    ASSERT_EQ(t->calls.size(), 1u);
    EXPECT_NEAR(t->calls[0], 0.5, 0.011);
    EXPECT_FALSE(t->isInvoking(&Timer::once));

    t->invoke(&Timer::once, 0.2f);
    t->cancelInvoke(&Timer::once);
    size_t ticksBefore = t->ticks.size();
    run(1.0);
    EXPECT_EQ(t->calls.size(), 1u);
    // One second at 0.1 s holds about ten ticks; requiring nine leaves room for rounding at the
    // edges.
    EXPECT_GT(t->ticks.size(), ticksBefore + 8);
}

TEST_F(SchedulingTest, CallsKeepRunningWhileInactiveAndEndWithTheComponent) {
    Timer* t = make();
    t->invokeRepeating(&Timer::tick, 0.1f, 0.1f);
    t->gameObject().setActive(false);
    run(0.55);
    // Stopping at 0.55 s, midway between two ticks, keeps frame rounding from changing the count
    // of five.
    EXPECT_EQ(t->ticks.size(), 5u);
    world->destroy(&t->gameObject());
    frame();
    EXPECT_EQ(world->find("timer"), nullptr);
    run(1.0);  // would crash or tick on freed memory if the call outlived its component
}

TEST_F(SchedulingTest, ACallMayCancelItself) {
    Timer* t = make();
    t->invokeRepeating(&Timer::selfCancel, 0.1f, 0.1f);
    run(1.0);
    EXPECT_EQ(t->ticks.size(), 2u);
    EXPECT_FALSE(t->isInvoking());
}

TEST_F(SchedulingTest, SequenceRunsFirstStepAtOnceThenWaitsScaledTime) {
    Timer* t = make();
    t->startSequence(t->blink(3));
    EXPECT_EQ(t->steps, (std::vector<std::string>{"step0"}));
    run(0.5);
    EXPECT_EQ(t->steps.size(), 2u);
    world->time().setTimeScale(0);
    run(5.0);
    // Step1 ran at 0.5 s; five real seconds at scale zero use up none of its wait. The next full
    // second brings step2 and then "done".
    EXPECT_EQ(t->steps.size(), 2u);
    world->time().setTimeScale(1);
    run(1.0);
    EXPECT_EQ(t->steps.back(), "done");
}

TEST_F(SchedulingTest, RealtimeWaitIgnoresTimeScaleZero) {
    Timer* t = make();
    world->time().setTimeScale(0);
    t->startSequence(t->realtimeWait());
    run(1.4);
    EXPECT_EQ(t->steps.size(), 1u);
    // 1.4 + 0.11 = 1.51 s, just past the 1.5 s wait.
    run(0.11);
    EXPECT_EQ(t->steps.back(), "after");
}

TEST_F(SchedulingTest, SequenceStopsWhenItsObjectIsDeactivatedButNotWhenDisabled) {
    Timer* t = make();
    t->startSequence(t->blink(10));
    t->setEnabled(false);
    run(0.5);
    EXPECT_EQ(t->steps.size(), 2u);  // disabling the component does not stop it
    t->gameObject().setActive(false);
    t->gameObject().setActive(true);
    run(2.0);
    // Reactivating does not resume the sequence: 2.0 s would otherwise have added more steps.
    EXPECT_EQ(t->steps.size(), 2u);
}

TEST_F(SchedulingTest, ConditionAndNextFrameWaits) {
    Timer* t = make();
    t->startSequence(t->untilFlag());
    run(0.5);
    EXPECT_TRUE(t->steps.empty());
    t->flag = true;
    frame();
    EXPECT_EQ(t->steps, (std::vector<std::string>{"flag"}));
    frame();
    EXPECT_EQ(t->steps, (std::vector<std::string>{"flag", "next"}));
}

TEST_F(SchedulingTest, SequenceOnInactiveObjectDoesNotStart) {
    Timer* t = make();
    t->gameObject().setActive(false);
    // The argument is built before the call, so the empty step list also shows that creating a
    // sequence runs none of its body.
    EXPECT_EQ(t->startSequence(t->blink(2)), 0u);
    EXPECT_TRUE(t->steps.empty());
}

}  // namespace
