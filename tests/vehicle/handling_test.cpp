// Handling on the real physics: cornering grip on a skid pad, load transfer and body roll,
// power oversteer, a handbrake slide held with counter-steer and throttle, and presets a
// player can tell apart. Bots write the one input record, as a player's controls do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "engine/physics/rigidbody.h"
#include "engine/vehicle/vehicle_controller.h"
#include "tests/physics/physics_fixture.h"
#include "tests/vehicle/drift_control.h"

using namespace eng;

namespace {

constexpr float kDt = 0.02f;

class HandlingTest : public physics_test::PhysicsTest {
  protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        ground(4000);
    }
    VehicleController* car(BehaviorType type, CarSpec setup = CarSpec{}) {
        makeWorld();
        ground(4000);
        VehicleSystem::of(*world).setBehavior(type);
        auto* o = world->createObject("Car");
        o->transform().setPosition({0, 0.3f, 0});
        auto* v = VehicleController::build(*o, setup);
        v->maxSpeed = 200;
        return v;
    }
    void drive(VehicleController* v, double seconds, const std::function<void(VehicleInput&)>& bot) {
        long frames = static_cast<long>(seconds / kDt + 0.5);
        for (long i = 0; i < frames; ++i) {
            v->input = {};
            bot(v->input);
            frame(kDt);
        }
    }
    void accelerateTo(VehicleController* v, float kmh) {
        drive(v, 30, [&](VehicleInput& in) { in.throttle = v->forwardSpeed() < kmh ? 1.0f : 0.0f; });
    }

    // A circle of radius r to the left of the start, driven faster and faster: the highest
    // lateral acceleration held for a second while the car stays on the circle, in g.
    float skidPad(VehicleController* v, float r = 40) {
        const Vec3 centre{-r, 0, 0};
        float target = 30, best = 0, window = 0;
        int inWindow = 0;
        drive(v, 60, [&](VehicleInput& in) {
            Vec3 p = v->transform().position() - centre;
            p.y = 0;
            float dist = p.length();
            float angle = std::atan2(p.z, p.x);
            Vec3 aim = centre + Vec3{std::cos(angle + 12 / r), 0, std::sin(angle + 12 / r)} * r;
            Vec3 fwd = v->transform().forward(), to = aim - v->transform().position();
            fwd.y = to.y = 0;
            float off = std::atan2(cross(fwd, to).y, dot(fwd, to)) * kRad2Deg;
            in.steering = clampf(off / 12, -1, 1);
            target += 1.2f * kDt;
            float speed = v->forwardSpeed();
            in.throttle = clamp01((target - speed) * 0.2f);
            if (std::fabs(dist - r) < 1.5f) {
                float ms = v->speed() / 3.6f;
                window += ms * ms / dist;
                if (++inWindow == 50) {
                    best = std::max(best, window / 50 / 9.81f);
                    window = 0;
                    inWindow = 0;
                }
            } else {
                window = 0;
                inWindow = 0;
            }
        });
        return best;
    }
};

TEST_F(HandlingTest, TheDefaultCarCornersAtAboutOneG) {
    float g = skidPad(car(BehaviorType::Custom));
    std::printf("skid pad, default car: %.2f g\n", g);
    EXPECT_GE(g, 0.8f);
    EXPECT_LE(g, 1.2f);
}

TEST_F(HandlingTest, CorneringShiftsLoadOutwardAndRollsTheBody) {
    auto* v = car(BehaviorType::Custom);
    accelerateTo(v, 50);
    float roll = 0, inner = 0, outer = 0;
    drive(v, 3, [&](VehicleInput& in) {
        in.throttle = v->forwardSpeed() < 50 ? 0.5f : 0.0f;
        in.steering = -0.5f;  // a steady left turn
        roll = -std::asin(clampf(dot(v->transform().right(), Vec3{0, 1, 0}), -1, 1)) * kRad2Deg;
        inner = v->wheel(0).load + v->wheel(2).load;  // the left wheels
        outer = v->wheel(1).load + v->wheel(3).load;
    });
    std::printf("steady left turn at 50 km/h: roll %.1f deg, outer/inner load %.2f\n", roll, outer / inner);
    EXPECT_GT(outer, inner * 1.3f);
    EXPECT_GT(roll, 1.5f) << "the body leans out of the turn";
    EXPECT_LT(roll, 8.0f);
}

// Full throttle in a corner steps a rear-driven car's tail out; the same car driven by its
// front wheels runs wide instead.
TEST_F(HandlingTest, PowerOversteerOnRearDrive) {
    auto slipWithThrottle = [&](bool rearDrive) {
        CarSpec setup;
        setup.defaultWheels();
        for (auto& w : setup.wheels) w.powered = rearDrive ? !w.steered : w.steered;
        auto* v = car(BehaviorType::Fun, setup);
        accelerateTo(v, 40);
        drive(v, 1.0, [&](VehicleInput& in) { in.steering = -0.6f; });
        float most = 0;
        drive(v, 1.5, [&](VehicleInput& in) {
            in.steering = -0.6f;
            in.throttle = 1;
            most = std::max(most, v->slipAngle());
        });
        return most;
    };
    float rear = slipWithThrottle(true), front = slipWithThrottle(false);
    std::printf("slip angle on full throttle in a turn: rear drive %.1f deg, front drive %.1f deg\n", rear,
                front);
    EXPECT_GT(rear, front + 4);
}

// A handbrake flick at 60 km/h, then counter-steer and throttle: the slide lasts.
TEST_F(HandlingTest, AHandbrakeSlideIsHeldWithCounterSteerAndThrottleInTheDriftPreset) {
    auto* v = car(BehaviorType::Drift);
    accelerateTo(v, 62);
    DriftControl bot;
    float sliding = 0, longest = 0, slowest = 1000;
    drive(v, 8, [&](VehicleInput& in) {
        in = bot.update(*v, kDt);
        if (bot.drifting()) {
            bool slide = v->slipAngle() > 30;
            sliding = slide ? sliding + kDt : 0;
            longest = std::max(longest, sliding);
            if (slide) slowest = std::min(slowest, v->speed());
        }
    });
    std::printf("drift preset: slide over 30 deg held %.1f s, slowest %.0f km/h\n", longest, slowest);
    EXPECT_GE(longest, 3.0f);
    EXPECT_GT(v->transform().up().y, 0.9f);
}

// What a player feels between the presets: grip on the pad, and how long a handbrake flick
// keeps the rear loose with no help from the driver.
TEST_F(HandlingTest, PresetsDifferInGripAndInHowTheRearComesBack) {
    struct Row {
        BehaviorType type;
        float g = 0, loose = 0;
    } rows[] = {{BehaviorType::Racing}, {BehaviorType::Custom}, {BehaviorType::Drift}};
    for (auto& row : rows) {
        row.g = skidPad(car(row.type));
        auto* v = car(row.type);
        accelerateTo(v, 60);
        float t = 0;
        drive(v, 4, [&](VehicleInput& in) {
            t += kDt;
            in.throttle = 0.7f;
            in.steering = t < 0.6f ? -1.0f : 0.0f;
            in.handbrake = t < 0.4f ? 1.0f : 0.0f;
            if (t > 0.4f && v->slipAngle() > 15) row.loose += kDt;
        });
        std::printf("preset %d: %.2f g on the pad, rear loose %.1f s after a flick\n", int(row.type), row.g,
                    row.loose);
    }
    EXPECT_GT(rows[0].g, rows[1].g + 0.1f) << "racing grips harder";
    EXPECT_GT(rows[2].loose, rows[0].loose + 0.5f) << "drift keeps sliding";
}

}  // namespace
