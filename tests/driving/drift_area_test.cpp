/*
 * Places a car on the drift pad, at its gates and near its cones, and checks how the score manager
 * reacts. Moves are teleports followed by a few frames, because the area responds only once the
 * simulation has run. The tests write the running score directly instead of drifting for it, so
 * the expected totals are exact.
 */
#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "engine/ui/controls.h"
#include "game/drift/ScoreManager.h"
#include "scenes/driving/DriftArea.h"
#include "tests/driving/driving_fixture.h"

using namespace eng;

namespace {

class DriftAreaTest : public driving_test::DrivingTest {
protected:
    void SetUp() override {
        DrivingTest::SetUp();
        world->build([&] {
            auto* canvas = world->createObject("HUD");
            canvas->addComponent<Canvas>();
            canvas->addComponent<RectTransform>()->stretch();
            area = scenes::driving::buildDriftArea(*world, canvas, world->createObject("City"), {0, 0, 0}, 90);
            car = makeCar("PlayerCar", {0, 0.2f, -80});
            car->gameObject().tag = "Player";
        });
        run(0.3, 0.02f);
    }
    void moveCarTo(Vec3 p) {
        // Speed is cleared first so that the car stays where it is put during the five frames that
        // follow.
        car->body()->setVelocity({});
        car->transform().setPosition(p);
        run(0.1, 0.02f);
    }
    scenes::driving::DriftArea area;
    VehicleController* car = nullptr;
};

TEST_F(DriftAreaTest, GatesRaiseTheMultiplierAndLeavingThePadBanks) {
    auto* sm = area.score;
    moveCarTo({0, 0.2f, -10});  // on the pad
    moveCarTo(area.gates[0]->transform().position() + Vec3{0, 0.2f, 0});
    EXPECT_EQ(sm->ScoreMultiplier, 2);
    sm->ScoreCounter = 50;
    moveCarTo({0, 0.2f, -80});  // off the pad
    // The 50 running points are banked at the gate's multiplier, 50 x 2 = 100, and the multiplier
    // then falls back to 1.
    EXPECT_EQ(sm->TotalScoreCounter, 100);
    EXPECT_EQ(sm->ScoreMultiplier, 1);
    EXPECT_EQ(sm->TotalScoreText->text, "100");
}

TEST_F(DriftAreaTest, HittingAConeLosesTheRunningPoints) {
    auto* sm = area.score;
    auto* cone = area.cones[0];
    moveCarTo(cone->transform().position() + Vec3{0, 0.2f, -6});
    sm->ScoreCounter = 40;
    // From 6 m away at 12 m/s the cone is reached in about half a second; the loop allows 50
    // frames, or one second.
    car->body()->setVelocity({0, 0, 12});
    bool penalised = false;
    for (int i = 0; i < 50 && !penalised; ++i) {
        frame(0.02f);
        // Polled after each frame because the penalty is a window that may close again; the loop
        // stops while it is still open.
        penalised = sm->DriftPenalty;
    }
    EXPECT_TRUE(penalised) << "the hit opens the penalty window";
    EXPECT_EQ(sm->ScoreCounter, 0);
    EXPECT_EQ(sm->TotalScoreCounter, 0) << "lost, not banked";
}

}  // namespace
