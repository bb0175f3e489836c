// The two-wheeler and the helicopter on real physics, driven through the input record.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/physics/rigidbody.h"
#include "engine/vehicle/vehicle_controller.h"
#include "tests/physics/physics_fixture.h"

using namespace eng;

namespace {

// Two spec builders feed make(), which places an object in the fixture's world and builds a
// vehicle on it. drive() then steps the world in frames of kDt, letting a bot write the input
// before each one. A test chains several drives on one vehicle, so each phase starts from the pose
// and speed the last one left, and reordering the phases changes what the checks measure. The roof
// landing steps its own loop instead, because its end depends on where the helicopter is.
constexpr float kDt = 0.02f;

CarSpec bike() {
    CarSpec s;
    s.kind = VehicleKind::Bike;
    s.mass = 220;
    s.chassisSize = {0.45f, 0.6f, 1.9f};
    s.chassisCenter = {0, 0.75f, 0};
    s.centerOfMass = {0, 0.45f, 0};
    s.engineTorque = 330;
    s.brakeTorque = 700;
    s.wheelRadius = 0.33f;
    s.suspensionStiffness = 45;
    s.downforce = 0;
    s.defaultWheels();
    return s;
}

CarSpec helicopter() {
    CarSpec s;
    s.kind = VehicleKind::Helicopter;
    s.mass = 1200;
    s.chassisSize = {2, 2, 4.5f};
    s.chassisCenter = {0, 1, 0};
    s.centerOfMass = {0, 0.8f, 0};
    s.defaultWheels();
    return s;
}

class VehicleKindsTest : public physics_test::PhysicsTest {
  protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        ground(4000);
    }
    VehicleController* make(const CarSpec& s, Vec3 at, Quat rot = Quat::identity()) {
        auto* o = world->createObject("Vehicle");
        o->transform().setPositionAndRotation(at, rot);
        return VehicleController::build(*o, s);
    }
    // Rounds to whole frames: 1.5 s at 0.02 s is 75, and the added 0.5 keeps a quotient just under
    // a whole number from losing a frame. The input is cleared before every call, so a bot sets
    // only the controls it wants and an empty one means hands off.
    void drive(VehicleController* v, double seconds, const std::function<void(VehicleInput&)>& bot) {
        long frames = static_cast<long>(seconds / kDt + 0.5);
        for (long i = 0; i < frames; ++i) {
            v->input = {};
            bot(v->input);
            frame(kDt);
        }
    }
    // Degrees from +z toward +x: facing +z gives 0, facing +x gives 90. The result jumps between
    // 180 and -180, so differences have to be wrapped.
    static float heading(VehicleController* v) {
        Vec3 f = v->transform().forward();
        return std::atan2(f.x, f.z) * kRad2Deg;
    }
};

TEST_F(VehicleKindsTest, BikeRidesUprightAndLeansIntoItsTurns) {
    auto* b = make(bike(), {0, 0.3f, 0});
    EXPECT_EQ(b->wheelCount(), 2);
    drive(b, 1, [](VehicleInput&) {});
    EXPECT_FALSE(b->fallen()) << "standing still on its two wheels, a foot down";
    EXPECT_LT(std::fabs(b->leanAngle()), 5);
    drive(b, 5, [](VehicleInput& in) { in.throttle = 1; });
    EXPECT_GT(b->forwardSpeed(), 40);
    EXPECT_LT(std::fabs(b->leanAngle()), 5) << "straight ahead it rides upright";
    // The left turn follows on the same moving bike; multiplying by side lets one positive bound
    // check both directions.
    for (float side : {1.0f, -1.0f}) {
        float before = heading(b);
        drive(b, 1.5, [side](VehicleInput& in) {
            in.throttle = 0.6f;
            in.steering = 0.6f * side;
        });
        EXPECT_GT(b->leanAngle() * side, 8) << "leans into the turn, side " << side;
        EXPECT_FALSE(b->fallen());
        // Wraps the difference: from 170 to -170 is -340, which becomes 20. A turn past half a
        // circle would come out with the opposite sign.
        float turned = std::remainder(heading(b) - before, 360.0f);
        EXPECT_GT(turned * side, 10) << "turns toward the steering, side " << side;
        drive(b, 2, [](VehicleInput& in) { in.throttle = 0.6f; });
        EXPECT_LT(std::fabs(b->leanAngle()), 5) << "upright again out of the turn";
    }
}

TEST_F(VehicleKindsTest, BikeTippedTooFarFallsOverAndStalls) {
    auto* b = make(bike(), {0, 0.3f, 0}, Quat::euler(0, 0, 35));
    drive(b, 3, [](VehicleInput& in) { in.throttle = 1; });
    EXPECT_TRUE(b->fallen()) << "tilt " << std::acos(b->transform().up().y) * kRad2Deg;
    // The angle between the body's up and the world's: up.y of 1 is 0 degrees, 0.5 is 60.
    EXPECT_GT(std::acos(b->transform().up().y) * kRad2Deg, 60) << "lies on its side";
    EXPECT_LT(b->speed(), 10) << "a fallen bike does not drive on";
}

TEST_F(VehicleKindsTest, HelicopterHoversClimbsTurnsFliesAndLands) {
    auto* h = make(helicopter(), {0, 0.05f, 0});
    drive(h, 1, [](VehicleInput&) {});
    EXPECT_TRUE(h->isGrounded()) << "rests on its skids";
    drive(h, 3, [](VehicleInput& in) { in.lift = 1; });
    float climbed = h->transform().position().y;
    EXPECT_GT(climbed, 10);
    drive(h, 3, [](VehicleInput&) {});
    EXPECT_NEAR(h->transform().position().y, climbed, 3) << "hovers where it was left";
    EXPECT_LT(std::fabs(h->body()->velocity().y), 1);
    EXPECT_GT(h->transform().up().y, 0.98f) << "level in the hover";

    float before = heading(h);
    drive(h, 2, [](VehicleInput& in) { in.steering = 1; });
    EXPECT_GT(std::remainder(heading(h) - before, 360.0f), 30) << "yaws toward the steering";
    Vec3 start = h->transform().position();
    drive(h, 4, [](VehicleInput& in) { in.throttle = 1; });
    Vec3 moved = h->transform().position() - start;
    // Height is dropped, and progress is measured along the final heading, so sideways drift adds
    // nothing.
    EXPECT_GT(dot(Vec3{moved.x, 0, moved.z}, h->transform().forward()), 20) << "the gas flies it forward";
    drive(h, 2, [](VehicleInput& in) { in.roll = 1; });
    EXPECT_LT(h->transform().right().y, -0.2f) << "the roll input banks it";

    drive(h, 4, [](VehicleInput&) {});
    drive(h, 12, [](VehicleInput& in) { in.lift = -1; });
    EXPECT_TRUE(h->isGrounded());
    EXPECT_LT(h->transform().position().y, 0.3f);
    EXPECT_GT(h->transform().up().y, 0.99f) << "landed level on the flat ground";
    EXPECT_LT(h->body()->velocity().length(), 0.5f);
}

TEST_F(VehicleKindsTest, HelicopterLandsOnARaisedFlatRoof) {
    // Centred at y 5 and 10 high, so the roof is at y 10 and reaches 8 m from its centre each way.
    box("Roof", {30, 5, 0}, {16, 10, 16});
    auto* h = make(helicopter(), {0, 0.05f, 0});
    drive(h, 4, [](VehicleInput& in) { in.lift = 1; });
    // Stops the test here unless the helicopter is clear of the roof's height before it flies
    // across.
    ASSERT_GT(h->transform().position().y, 14);
    // Turn toward the roof, fly over it and settle.
    for (int i = 0; i < 2000; ++i) {
        Vec3 to = Vec3{30, 0, 0} - Vec3{h->transform().position().x, 0, h->transform().position().z};
        float want = std::atan2(to.x, to.z) * kRad2Deg;
        float off = std::remainder(want - heading(h), 360.0f);
        h->input = {};
        // Proportional steering: 15 degrees off gives 0.5, 30 or more gives full.
        h->input.steering = clampf(off / 30, -1, 1);
        float dist = to.length();
        if (std::fabs(off) < 20 && dist > 3) h->input.throttle = dist > 12 ? 0.6f : 0.2f;
        Vec3 v = h->body()->velocity();
        if (dist < 6 && Vec3{v.x, 0, v.z}.length() > 1.5f) h->input.brake = 1;
        // Sinks only when slow and within 4 m of the centre, well inside the roof's edge.
        if (dist < 4 && Vec3{v.x, 0, v.z}.length() < 2) h->input.lift = -1;
        frame(kDt);
        // Being grounded is not enough: the height tells the roof from the ground below.
        if (h->isGrounded() && h->transform().position().y > 9) break;
    }
    drive(h, 1, [](VehicleInput& in) { in.lift = -1; });
    EXPECT_TRUE(h->isGrounded());
    EXPECT_NEAR(h->transform().position().y, 10, 0.4f) << "on the roof";
    EXPECT_GT(h->transform().up().y, 0.99f);
}

}  // namespace
