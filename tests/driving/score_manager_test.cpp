/*
 * Checks how a car's slide becomes points, how points are multiplied and banked, and what loses
 * them. Most tests set an angle and speed with drive(), and each frame() passes them to countFrame
 * before stepping the world. Points gather in ScoreCounter while drifting; after three quiet
 * seconds, or at once through EndCounting, they move to TotalScoreCounter times the multiplier.
 * The last test puts in a real car and lets the counter read its motion.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/drift/ScoreManager.h"
#include "engine/physics/rigidbody.h"
#include "tests/driving/driving_fixture.h"

using namespace eng;

namespace {

// Turns forward about the vertical axis; the result has length 1, so multiplying it by a speed
// gives a velocity.
Vec3 headingAt(float degrees) { return Quat::euler(0, degrees, 0) * Vec3::forward(); }

// The angle is measured on the ground plane and has no sign, so left and right slides count the
// same. The velocity (0, 50, 10) flattens to (0, 0, 10), which is straight ahead and gives 0.
TEST(DriftAngle, FlattenedUnsignedAngle) {
    EXPECT_FLOAT_EQ(ScoreManager::driftAngle(Vec3::forward(), Vec3{}), 0.0f) << "stationary car";
    EXPECT_NEAR(ScoreManager::driftAngle(Vec3::forward(), headingAt(45) * 20), 45.0f, 1e-3f);
    EXPECT_NEAR(ScoreManager::driftAngle(Vec3::forward(), headingAt(-45) * 20), 45.0f, 1e-3f);
    // Climbing or falling does not count as sliding.
    EXPECT_NEAR(ScoreManager::driftAngle(Vec3::forward(), Vec3{0, 50, 10}), 0.0f, 1e-3f);
}

// Frames are fed the car's motion directly; the real-car test below covers the reading.
class ScoreTest : public driving_test::DrivingTest {
protected:
    void SetUp() override {
        DrivingTest::SetUp();
        world->build([&] {
            auto* o = world->createObject("Drift");
            sm = o->addComponent<ScoreManager>();
            // Each text carries an Animator, which totalAnim() relies on to read the pulse flags.
            auto text = [&](const char* n) {
                auto* t = world->createObject(n, o)->addComponent<Text>();
                t->gameObject().addComponent<Animator>();
                return t;
            };
            sm->ScoreText = text("Score");
            sm->TotalScoreText = text("Total");
            sm->ScoreMultiplierText = text("Multiplier");
            sm->ScoreBG = world->createObject("BG", o);
            sm->ScoreMultiplierimage = world->createObject("MulImg", o);
        });
    }
    // The velocity supplies just the direction and is 20 long whatever the speed. The speed that
    // the thresholds and points use is passed separately.
    void drive(float angle, float speed) {
        velocity_ = headingAt(angle) * 20;
        speed_ = speed;
    }
    // Hides the fixture's own frame(). The motion is counted first, then the step moves the clock
    // on.
    void frame(float dt = 0.01f) {
        sm->countFrame(Vec3::forward(), velocity_, speed_, dt);
        world->step(dt);
    }
    // Adding 0.5 rounds to the nearest whole frame, so a quotient just under 290 still runs 290
    // frames and not 289.
    void run(double seconds, float dt = 0.01f) {
        for (long i = 0, n = static_cast<long>(seconds / dt + 0.5); i < n; ++i) frame(dt);
    }
    Animator& totalAnim() { return *sm->TotalScoreText->getComponent<Animator>(); }

    ScoreManager* sm = nullptr;
    Vec3 velocity_;
    float speed_ = 0;
};

// Both conditions have to hold: an angle above the offset and a speed of at least 80. So 45
// degrees counts at 80 but not at 79.9, and 200 straight ahead does not count.
TEST_F(ScoreTest, DriftThresholds) {
    struct {
        float angle, speed;
        bool drifting;
    } const table[] = {{30, 120, false}, {30.5f, 120, true}, {45, 80, true}, {45, 79.9f, false}, {0, 200, false}};
    // The threshold is strict: an angle equal to the offset does not count.
    sm->DriftAngleOffset = ScoreManager::driftAngle(Vec3::forward(), headingAt(30) * 20);
    for (auto row : table) {
        drive(row.angle, row.speed);
        frame();
        EXPECT_EQ(sm->isDrifting, row.drifting) << row.angle << " deg at " << row.speed;
    }
}

TEST_F(ScoreTest, PointsGrowByWholeSpeedOverFiftyPerFrame) {
    // 130 / 50 is cut to 2 points a frame, so ten frames give 20. At 99 the quotient is cut to 1,
    // which makes 21.
    drive(45, 130);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(sm->ScoreCounter, 20);
    EXPECT_EQ(sm->ScoreText->text, "20 M");
    EXPECT_TRUE(sm->ScoreBG->activeSelf());
    drive(45, 99);
    frame();
    EXPECT_EQ(sm->ScoreCounter, 21);
}

TEST_F(ScoreTest, ThreeQuietSecondsFromTheStartBankZeroAndPulse) {
    drive(0, 0);
    run(2.9);
    EXPECT_FALSE(totalAnim().getBool("Scale"));
    run(0.2);
    EXPECT_TRUE(totalAnim().getBool("Scale"));
    EXPECT_EQ(sm->TotalScoreText->text, "0");
    // The pulse lasts about a second, after which Scale gives way to DeScale.
    run(1.1);
    EXPECT_FALSE(totalAnim().getBool("Scale"));
    EXPECT_TRUE(totalAnim().getBool("DeScale"));
}

TEST_F(ScoreTest, BankingAppliesTheMultiplierOnceAfterTheTimeout) {
    // At this speed each frame adds 2 points, so the loop stops at 250 and the frame after the
    // multiplier calls makes it 252. Times 3, that banks 756.
    drive(45, 100);
    while (sm->ScoreCounter < 250) frame();
    sm->IncreaseMultiplier();
    sm->IncreaseMultiplier();
    frame();
    EXPECT_EQ(sm->ScoreMultiplierText->text, "X3");
    EXPECT_TRUE(sm->ScoreMultiplierimage->activeSelf());
    int points = sm->ScoreCounter;
    drive(0, 100);
    run(2.9);
    EXPECT_EQ(sm->TotalScoreCounter, 0);
    run(0.2);
    EXPECT_EQ(sm->TotalScoreCounter, points * 3);
    EXPECT_EQ(sm->ScoreMultiplier, 1);
    EXPECT_EQ(sm->ScoreMultiplierText->text, "");
    EXPECT_FALSE(sm->ScoreBG->activeSelf());
    // Long enough for another timeout, which must not bank the same points again.
    run(5);
    EXPECT_EQ(sm->TotalScoreCounter, points * 3) << "one bank per cool-down";
}

TEST_F(ScoreTest, DropScoreLosesThePointsAndBlocksDriftingForOneSecond) {
    drive(45, 100);
    run(0.5);
    ASSERT_GT(sm->ScoreCounter, 0);
    sm->DropScore();
    run(0.9);
    EXPECT_FALSE(sm->isDrifting);
    EXPECT_EQ(sm->ScoreCounter, 0);
    // The cap of 50 frames turns a block that is never lifted into a failed check instead of an
    // endless loop.
    int frames = 0;
    while (!sm->isDrifting && frames++ < 50) frame();
    // Half a second of drifting plus the one-second block, counted from the start of the world.
    EXPECT_NEAR(world->time().time(), 1.5, 0.02);
    EXPECT_EQ(sm->ScoreCounter, 2) << "counting starts again from 0";
    EXPECT_EQ(sm->TotalScoreCounter, 0);
}

TEST_F(ScoreTest, EndCountingBanksAtOnceAndTheNextDriftStartsFresh) {
    drive(45, 100);
    for (int i = 0; i < 5; ++i) frame();
    sm->IncreaseMultiplier();
    frame();
    sm->EndCounting();
    // Six frames at 2 points make 12, doubled by the one multiplier step. No quiet time is needed
    // here.
    EXPECT_EQ(sm->TotalScoreCounter, 12 * 2);
    EXPECT_EQ(sm->ScoreCounter, 0);
    EXPECT_EQ(sm->ScoreMultiplierText->text, "X2") << "not cleared by EndCounting";
    frame();
    EXPECT_EQ(sm->ScoreCounter, 2);
}

TEST_F(ScoreTest, SecondCounterRemovesItself) {
    world->build([&] { world->createObject("Drift2")->addComponent<ScoreManager>(); });
    EXPECT_EQ(ScoreManager::instance, sm);
    EXPECT_EQ(world->find("Drift2"), nullptr);
}

TEST_F(ScoreTest, ReadsTheActivePlayerCarsSlide) {
    VehicleController* car = nullptr;
    world->build([&] { car = makeCar(); });
    // This run() feeds zero speed on each frame, so settling earns no points.
    run(0.5);  // settle on the wheels
    car->body()->setVelocity(headingAt(60) * 35);  // 126 km/h, sideways-ish
    // Steps the world directly, because frame() would also feed the fixture's zero motion and blur
    // what was read from the car.
    world->step(0.02f);
    EXPECT_EQ(sm->PlayerCar.get(), &car->gameObject());
    EXPECT_TRUE(sm->isDrifting);
    EXPECT_GT(sm->ScoreCounter, 0);
}

}  // namespace
