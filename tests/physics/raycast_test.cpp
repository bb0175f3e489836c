/*
 * Checks what a ray reports as its nearest hit: point, distance, normal, collider and owning body,
 * and how length, layer mask and trigger setting narrow the search. Most tests cast straight down
 * onto boxes at known heights, so the expected values follow from their top faces. Rays are mostly
 * cast without running a frame first, so a query has to see the scene as it stands at that moment.
 */
#include <gtest/gtest.h>

#include "tests/physics/physics_fixture.h"

using namespace eng;
using physics_test::PhysicsTest;

namespace {

class RaycastTest : public PhysicsTest {};

TEST_F(RaycastTest, DownwardRayHitsGroundAtItsHeight) {
    ground(100, 1.5f);
    RaycastHit hit;
    ASSERT_TRUE(physics().raycast({3, 10, -4}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-4f);
    // From y 10 down to the ground at 1.5 is 8.5, so the limit of 8 further down ends half a metre
    // above it.
    EXPECT_NEAR(hit.distance, 8.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    ASSERT_NE(hit.collider, nullptr);
    EXPECT_EQ(hit.collider->gameObject().name, "Ground");
    // Limited length stops short of it; pointing up finds nothing.
    EXPECT_FALSE(physics().raycast({3, 10, -4}, {0, -1, 0}, hit, 8.0f));
    EXPECT_FALSE(physics().raycast({3, 10, -4}, {0, 1, 0}, hit));
}

TEST_F(RaycastTest, LayerMaskAndTriggersDecideWhatIsHit) {
    ground();
    auto* roof = box("Roof", {0, 5, 0}, {4, 1, 4});
    // From above, the ray meets the volume's top at 8.5, then the roof's at 5.5, then the ground
    // at 0. Each cast below removes the layers or triggers in front to reach the next one.
    roof->layer = 8;
    auto* volume = box("Volume", {0, 8, 0}, {4, 1, 4}, true);
    volume->layer = 9;
    RaycastHit hit;

    ASSERT_TRUE(physics().raycast({0, 20, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Volume");
    ASSERT_TRUE(physics().raycast({0, 20, 0}, {0, -1, 0}, hit, kUnlimited, kAllLayers,
                                  QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject().name, "Roof");
    EXPECT_NEAR(hit.point.y, 5.5f, 1e-3f);
    ASSERT_TRUE(physics().raycast({0, 20, 0}, {0, -1, 0}, hit, kUnlimited, ~layerBit(8) & ~layerBit(9)));
    EXPECT_EQ(hit.collider->gameObject().name, "Ground");
    EXPECT_FALSE(physics().raycast({0, 20, 0}, {0, -1, 0}, hit, kUnlimited, layerBit(3)));
}

TEST_F(RaycastTest, SeesObjectsWhereGameCodeJustMovedThem) {
    auto* b = box("Crate", {0, 0, 0}, {1, 1, 1});
    // This frame lets physics take in the old place. No frame follows the move, so the casts below
    // fail if the query still uses the earlier position.
    frame(0.02f);
    b->transform().setPosition({10, 0, 0});
    RaycastHit hit;
    EXPECT_FALSE(physics().raycast({0, 5, 0}, {0, -1, 0}, hit));
    ASSERT_TRUE(physics().raycast({10, 5, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    b->setActive(false);
    EXPECT_FALSE(physics().raycast({10, 5, 0}, {0, -1, 0}, hit));
}

TEST_F(RaycastTest, HitsTheRightShapeOfACompoundBody) {
    ground();
    auto* car = world->createObject("Car");
    car->transform().setPosition({0, 1, 0});
    body(car, 100, true);
    auto* cabin = world->createObject("Cabin", car);
    // The cabin's centre is at world y 2, above the chassis, whose top is at 1 + 0.25 = 1.25. The
    // chassis runs to z 2 on either side, so a ray at z 1.5 passes the cabin and lands on it.
    cabin->transform().setLocalPosition({0, 1, 0});
    cabin->addComponent<BoxCollider>();
    auto* chassis = car->addComponent<BoxCollider>();
    chassis->size = {2, 0.5f, 4};
    chassis->refreshShape();
    RaycastHit hit;
    ASSERT_TRUE(physics().raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Cabin");
    // The cabin has no Rigidbody itself; the hit must report the one on its parent.
    EXPECT_EQ(hit.rigidbody(), car->getComponent<Rigidbody>());
    ASSERT_TRUE(physics().raycast({0, 10, 1.5f}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, chassis);
    EXPECT_NEAR(hit.point.y, 1.25f, 1e-3f);
}

}  // namespace
