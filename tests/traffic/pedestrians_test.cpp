// Walkers against traffic on a hand-built crossing: the cases the city rarely lines up.
#include "engine/traffic/pedestrians.h"

#include <gtest/gtest.h>

#include "engine/traffic/traffic.h"
#include "tests/physics/physics_fixture.h"

using namespace eng;

namespace {

constexpr float kDt = 0.02f;

// A 3 m wide crossing along x over a lane along +z, one walker standing on it in the lane.
class CrossingTest : public physics_test::PhysicsTest {
  protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        auto* o = world->createObject("Crowd");
        crowd = o->addComponent<PedestrianCrowd>();
        crowd->countByQuality = {1};
        crowd->buildNavMesh = [](NavMesh& m) {
            NavMeshBuildSettings s;
            s.cellSize = 0.2f;
            s.agentRadius = 0.3f;
            s.regionMinSize = 3;
            return m.build(TriangleMesh::quad(-12, -1.5f, 12, 1.5f, 0), TriangleMesh{}, s);
        };
        crowd->makeWalker = [](World& w, int) {
            auto* walker = w.createObject("Walker");
            walker->addComponent<Animator>();
            return walker;
        };
        crowd->focus = o;
        frame(kDt);
        ASSERT_EQ(crowd->pedestrians().size(), 1u);
        walker = crowd->pedestrians()[0];
        ASSERT_TRUE(walker->place({0, 0, 0}));
    }
    PedestrianCrowd* crowd = nullptr;
    Pedestrian* walker = nullptr;
};

TEST_F(CrossingTest, TrafficStopsShortOfAWalkerOnTheCrossingAndNobodyIsHit) {
    auto& traffic = TrafficSystem::of(*world);
    int a = traffic.graph.add({0, 0, -80}, 40), b = traffic.graph.add({0, 0, 80}, 40);
    traffic.graph.connect(a, b);
    TrafficCar* car = traffic.spawn(*world, a);
    ASSERT_NE(car, nullptr);
    bool reacted = false;
    for (int i = 0; i < 600; ++i) {
        frame(kDt);
        if (walker->state() != Pedestrian::State::Walking) reacted = true;
    }
    EXPECT_TRUE(reacted) << "the walker saw the car coming";
    EXPECT_EQ(walker->hits(), 0);
    EXPECT_LT(car->transform().position().z, walker->transform().position().z - 4)
        << "the car waits before it";
    EXPECT_NEAR(car->speed(), 0, 0.5f);
}

TEST_F(CrossingTest, AKnockedDownWalkerGetsUpAndWalksOnWhateverHappens) {
    // A car sweeping through at speed, standing in for one the crowd cannot see.
    PedestrianThreat car;
    car.position = walker->transform().position();
    car.velocity = {0, 0, 12};
    crowd->extraThreats = {car};
    frame(kDt);
    frame(kDt);
    ASSERT_EQ(walker->state(), Pedestrian::State::Down);
    EXPECT_EQ(walker->animator->getBool("Down"), true);
    crowd->extraThreats.clear();
    // Nowhere to flee to on this short crossing, or somewhere: either way it is up again.
    for (int i = 0; i < 1000 && walker->state() != Pedestrian::State::Walking; ++i) frame(kDt);
    EXPECT_NE(walker->state(), Pedestrian::State::Down);
    EXPECT_FALSE(walker->animator->getBool("Down"));
    EXPECT_TRUE(walker->location().valid());
    EXPECT_EQ(walker->hits(), 1);
}

}  // namespace
