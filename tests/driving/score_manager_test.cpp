#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/drift/ScoreManager.h"
#include "game/vehicle/VehicleLinkStandIn.h"
#include "tests/support/fixture.h"

using namespace eng;

namespace {

Vec3 headingAt(float degrees) { return Quat::euler(0, degrees, 0) * Vec3::forward(); }

TEST(DriftAngle, FlattenedUnsignedAngle) {
    EXPECT_FLOAT_EQ(ScoreManager::driftAngle(Vec3::forward(), Vec3{}), 0.0f) << "stationary car";
    EXPECT_NEAR(ScoreManager::driftAngle(Vec3::forward(), headingAt(45) * 20), 45.0f, 1e-3f);
    EXPECT_NEAR(ScoreManager::driftAngle(Vec3::forward(), headingAt(-45) * 20), 45.0f, 1e-3f);
    // Climbing or falling does not count as sliding.
    EXPECT_NEAR(ScoreManager::driftAngle(Vec3::forward(), Vec3{0, 50, 10}), 0.0f, 1e-3f);
}

class ScoreTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        link = &vehiclelink::StandIn::of(*world);
        world->build([&] {
            car = world->createObject("Car");
            auto* o = world->createObject("Drift");
            sm = o->addComponent<ScoreManager>();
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
        link->vehicle.object = car;
    }
    void drive(float angle, float speed) {
        link->vehicle.velocity = headingAt(angle) * 20;
        link->vehicle.speed = speed;
    }
    Animator& totalAnim() { return *sm->TotalScoreText->getComponent<Animator>(); }

    vehiclelink::StandIn* link = nullptr;
    GameObject* car = nullptr;
    ScoreManager* sm = nullptr;
};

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
    run(1.1);
    EXPECT_FALSE(totalAnim().getBool("Scale"));
    EXPECT_TRUE(totalAnim().getBool("DeScale"));
}

TEST_F(ScoreTest, BankingAppliesTheMultiplierOnceAfterTheTimeout) {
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
    int frames = 0;
    while (!sm->isDrifting && frames++ < 50) frame();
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

}  // namespace
