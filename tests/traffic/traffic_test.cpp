/*
 * Drives cars along waypoint graphs and checks that they keep the limit, follow slower cars, obey
 * stop lines and show up in contacts, and that lanes load from JSON. A driving test lays its lanes
 * first, because spawn takes a waypoint index, then steps frames of kDt and reads the car.
 * Waypoints belong to the current world's system, so a new world needs its road laid again.
 */
#include "engine/traffic/traffic.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "tests/physics/physics_fixture.h"

using namespace eng;
using physics_test::ContactLog;

namespace {

constexpr float kDt = 0.02f;

class TrafficTest : public physics_test::PhysicsTest {
  protected:
    TrafficSystem& traffic() { return TrafficSystem::of(*world); }
    // A straight road along +z: waypoints every 50 m from z = 0 to z = 500.
    std::vector<int> straightRoad(float limit = 50) {
        std::vector<int> ids;
        for (int i = 0; i <= 10; ++i) ids.push_back(traffic().graph.add({0, 0, 50.0f * i}, limit));
        for (size_t i = 0; i + 1 < ids.size(); ++i) traffic().graph.connect(ids[i], ids[i + 1]);
        return ids;
    }
};

TEST_F(TrafficTest, FollowsTheLanesOfALoopAtTheSpeedLimit) {
    // The limit of 36 km/h is 10 m/s, so 20 seconds cover about 200 m of the 400 m loop. The car
    // does not finish a lap, which keeps the fromWaypoint check below meaningful.
    auto ids = traffic().graph.addLoop({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}}, 36);
    TrafficCar* car = traffic().spawn(*world, ids[0]);
    ASSERT_NE(car, nullptr);
    run(20, kDt);
    EXPECT_NEAR(car->speed(), 36, 0.5f);
    Vec3 p = car->transform().position();
    bool onLoop = std::fabs(p.x) < 0.01f || std::fabs(p.x - 100) < 0.01f || std::fabs(p.z) < 0.01f ||
                  std::fabs(p.z - 100) < 0.01f;
    EXPECT_TRUE(onLoop) << p.x << "," << p.z;
    EXPECT_GT(car->fromWaypoint(), ids[0]) << "has driven round at least one corner";
    EXPECT_NEAR(car->body()->velocity().length(), 10.0f, 0.5f) << "the kinematic body moves with it";
}

TEST_F(TrafficTest, SlowsBehindASlowerCarAndKeepsItsGap) {
    auto ids = straightRoad();
    TrafficCar* slow = traffic().spawn(*world, ids[1], 1);
    slow->maxSpeed = 20;
    TrafficCar* fast = traffic().spawn(*world, ids[0], 2);
    float smallestGap = 1e9f;
    for (int i = 0; i < 1500; ++i) {
        frame(kDt);
        // Positions are car centres, so taking off one whole length gives the bumper gap when both
        // cars are equally long.
        float gap = slow->transform().position().z - fast->transform().position().z - fast->length;
        smallestGap = std::min(smallestGap, gap);
    }
    EXPECT_NEAR(fast->speed(), 20, 1.0f);
    EXPECT_GE(smallestGap, fast->minGap - 0.5f);
    EXPECT_LT(smallestGap, fast->minGap + 15.0f) << "closes up behind it";
}

TEST_F(TrafficTest, WaitsAtAClosedStopLineAndGoesWhenItOpens) {
    auto ids = straightRoad();
    traffic().setStop(ids[3], true);
    TrafficCar* car = traffic().spawn(*world, ids[0]);
    run(30, kDt);
    EXPECT_LT(car->speed(), 0.1f);
    float z = car->transform().position().z;
    // The front bumper is half a length ahead of the centre and must stop short of the line at z =
    // 150. The 140 bound below shows that the car did drive up to it.
    EXPECT_LT(z, 150 - car->length * 0.5f);
    EXPECT_GT(z, 140);
    traffic().setStop(ids[3], false);
    run(10, kDt);
    EXPECT_GT(car->transform().position().z, 200);
}

TEST_F(TrafficTest, GameCodeSeesTrafficInContacts) {
    auto ids = straightRoad();
    auto* zone = box("Crossing", {0, 1, 80}, {8, 2, 2}, true);
    auto* zlog = zone->addComponent<ContactLog>();
    traffic().spawn(*world, ids[0]);
    run(15, kDt);
    EXPECT_EQ(zlog->count("enter:TrafficCar"), 1);
    EXPECT_EQ(zlog->count("exit:TrafficCar"), 1);
    // A parked (dynamic) box in the lane is hit and shoved by the car's solid body.
    makeWorld();
    // zone, zlog and the old ids belonged to the replaced world and must not be used from here on.
    ground(2000);
    ids = straightRoad();
    auto* crate = box("Hurdle", {0, 0.5f, 60}, {1, 1, 1});
    crate->tag = "Hurdle";
    body(crate, 20);
    auto* clog = crate->addComponent<ContactLog>();
    traffic().spawn(*world, ids[0]);
    run(10, kDt);
    EXPECT_GE(clog->count("hit:TrafficCar"), 1);
}

TEST_F(TrafficTest, LanesFromJsonSkipBadEntries) {
    LogCapture log;
    auto j = nlohmann::json::parse(R"({"waypoints": [
        {"position": [0, 0, 0], "next": [1, 2, 7]},
        {"position": "nowhere"},
        {"position": [0, 0, 40], "next": [0], "speedLimit": 30, "stop": true}]})");
    // Two of the three entries survive, so the third becomes index 1, the only link left of 1, 2
    // and 7.
    TrafficGraph g = TrafficGraph::fromJson(j);
    ASSERT_EQ(g.waypoints.size(), 2u);
    EXPECT_EQ(g.waypoints[0].next, std::vector<int>{1});
    EXPECT_EQ(g.waypoints[1].speedLimit, 30);
    EXPECT_TRUE(g.waypoints[1].stop);
    EXPECT_TRUE(log.contains("Traffic lanes"));
    EXPECT_TRUE(TrafficGraph::fromJson(nlohmann::json::array()).waypoints.empty());
}

}  // namespace
