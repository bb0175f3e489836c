#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "tests/physics/physics_fixture.h"

using namespace eng;

namespace {

// The distance from p to the segment ab on the ground plane.
float segmentDistance2D(Vec3 p, Vec3 a, Vec3 b) {
    Vec3 ab{b.x - a.x, 0, b.z - a.z}, ap{p.x - a.x, 0, p.z - a.z};
    float t = ab.sqrLength() > 0 ? clamp01(dot(ap, ab) / ab.sqrLength()) : 0;
    Vec3 c = Vec3{a.x, 0, a.z} + ab * t;
    return distance(Vec3{p.x, 0, p.z}, c);
}

class NavigationTest : public physics_test::PhysicsTest {
  protected:
    // A 60 x 60 m plot with a 20 x 20 m building in the middle, and a walled-off yard.
    void SetUp() override {
        PhysicsTest::SetUp();
        ground(60);
        box("Building", {0, 5, 0}, {20, 10, 20});
        // Yard at the far corner, closed on all four sides by tall walls.
        box("WallN", {22, 2, 28}, {12, 4, 0.5f});
        box("WallS", {22, 2, 16}, {12, 4, 0.5f});
        box("WallE", {28, 2, 22}, {0.5f, 4, 12});
        box("WallW", {16, 2, 22}, {0.5f, 4, 12});
        ASSERT_TRUE(NavigationSystem::of(*world).buildFromScene(*world));
    }
};

TEST_F(NavigationTest, PathAroundABuildingAvoidsIt) {
    NavMeshPath path;
    Vec3 from{0, 0, -20}, to{0, 0, 20};
    ASSERT_TRUE(Navigation::calculatePath(*world, from, to, path));
    EXPECT_EQ(path.status, NavMeshPath::Status::Complete);
    ASSERT_GE(path.corners.size(), 3u) << "it has to turn around the building";
    EXPECT_LT(distance(path.corners.front(), from), 0.5f);
    EXPECT_LT(distance(path.corners.back(), to), 0.5f);
    // No segment crosses the building's footprint (|x| < 10 and |z| < 10).
    for (size_t i = 0; i + 1 < path.corners.size(); ++i) {
        Vec3 a = path.corners[i], b = path.corners[i + 1];
        for (int k = 0; k <= 20; ++k) {
            Vec3 p = lerp(a, b, k / 20.0f);
            EXPECT_FALSE(std::fabs(p.x) < 10 && std::fabs(p.z) < 10) << "segment " << i;
        }
    }
    // And it keeps the agent's radius off the walls.
    EXPECT_GT(segmentDistance2D({10, 0, 10}, path.corners[1], path.corners[2]), 0.3f);
}

TEST_F(NavigationTest, UnreachableOrOffMeshTargetsFailCleanly) {
    NavMeshPath path;
    EXPECT_FALSE(Navigation::calculatePath(*world, {0, 0, -20}, {22, 0, 22}, path))
        << "inside the closed yard";
    EXPECT_EQ(path.status, NavMeshPath::Status::Partial);
    EXPECT_FALSE(Navigation::calculatePath(*world, {0, 0, -20}, {500, 0, 500}, path)) << "off the map";
    EXPECT_EQ(path.status, NavMeshPath::Status::Invalid);
    EXPECT_TRUE(path.corners.empty());
    EXPECT_FALSE(Navigation::calculatePath(*world, {0, 0, -20}, {0, 10.5f, 0}, path))
        << "the roof is not reachable";
}

TEST_F(NavigationTest, SameSpotGivesASingleCornerPath) {
    NavMeshPath path;
    ASSERT_TRUE(Navigation::calculatePath(*world, {-20, 0, -20}, {-20, 0, -20}, path));
    EXPECT_LE(path.corners.size(), 2u);
}

TEST_F(NavigationTest, AgentWalksToItsDestinationAroundTheBuilding) {
    auto* rig = world->createObject("Rig");
    rig->transform().setPosition({0, 0, -20});
    auto* agent = rig->addComponent<NavMeshAgent>();
    agent->speed = 5;
    ASSERT_TRUE(agent->setDestination({0, 0, 20}));
    float closest = 1e9f;
    for (int i = 0; i < 1000 && agent->hasPath(); ++i) {
        frame(0.02f);
        Vec3 p = rig->transform().position();
        closest = std::min(closest, std::max(std::fabs(p.x), std::fabs(p.z)));
    }
    Vec3 end = rig->transform().position();
    EXPECT_LT(distance({end.x, 0, end.z}, {0, 0, 20}), 0.1f);
    EXPECT_NEAR(end.y, 0, 0.25f) << "on the mesh, within a cell's height of the ground";
    EXPECT_GE(closest, 10.0f) << "never inside the building";
    EXPECT_FALSE(agent->setDestination({22, 0, 22}));
    EXPECT_FALSE(agent->hasPath());
}

TEST(NavMeshBuild, NothingWalkableIsAFailureNotACrash) {
    eng::LogCapture log;
    NavMesh mesh;
    EXPECT_FALSE(mesh.build(TriangleMesh{}));
    // A vertical wall only.
    TriangleMesh wall;
    wall.vertices = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    wall.indices = {0, 1, 2, 0, 2, 3};
    EXPECT_FALSE(mesh.build(wall));
    NavMeshPath path;
    EXPECT_FALSE(mesh.calculatePath({0, 0, 0}, {1, 0, 1}, path));
    EXPECT_TRUE(log.contains("Navigation mesh"));
    // No height sampling asked for: it still builds (Recast itself would crash on it).
    NavMeshBuildSettings unsampled;
    unsampled.detailSampleDistance = 0;
    EXPECT_TRUE(mesh.build(TriangleMesh::quad(-20, -1.5f, 20, 1.5f, 0), unsampled));
}

}  // namespace

namespace {

// Across a whole city grid the search visits thousands of polygons; the query must not run
// out of search nodes and call a reachable target unreachable.
TEST(NavMeshBuild, LongPathAcrossACityGridIsComplete) {
    TriangleMesh city = TriangleMesh::quad(-490, -490, 490, 490, 0);
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j)
            city.append(
                TriangleMesh::box({-440.0f + 80 * i, 10.0f + (i + j) % 3, -440.0f + 80 * j}, {60, 20, 60}));
    NavMeshBuildSettings s;
    s.cellSize = 0.5f;
    NavMesh mesh;
    ASSERT_TRUE(mesh.build(city, s));
    NavMeshPath path;
    EXPECT_TRUE(mesh.calculatePath({-480, 0, -480}, {480, 0, 480}, path));
    EXPECT_EQ(path.status, NavMeshPath::Status::Complete);
    EXPECT_GT(mesh.polygonCount(), 2048);
}

}  // namespace

namespace {

// A 3 m wide walkway with a post standing on it, the way pavements carry lamps and trees.
TEST(NavMeshBuild, BlockedGroundIsWalkedAroundAndSurfaceMovesStopAtTheEdge) {
    TriangleMesh walkway = TriangleMesh::quad(-20, -1.5f, 20, 1.5f, 0);
    TriangleMesh post = TriangleMesh::box({0, 1.5f, -0.8f}, {0.4f, 3, 0.4f});
    NavMeshBuildSettings s;
    s.cellSize = 0.2f;
    s.cellHeight = 0.1f;
    s.agentRadius = 0.3f;
    s.regionMinSize = 3;
    s.monotonePartition = true;
    NavMesh mesh;
    ASSERT_TRUE(mesh.build(walkway, post, s));
    Vec3 onMesh;
    ASSERT_TRUE(mesh.samplePosition({0, 0, -0.8f}, onMesh, 1.5f));
    EXPECT_GT(distance(Vec3{onMesh.x, 0, onMesh.z}, Vec3{0, 0, -0.8f}), 0.45f) << "the post is not walkable";
    NavMeshPath path;
    ASSERT_TRUE(mesh.calculatePath({-5, 0, -0.8f}, {5, 0, -0.8f}, path));
    EXPECT_GE(path.corners.size(), 3u) << "it steps round the post";

    NavMeshLocation at;
    ASSERT_TRUE(mesh.locate({-5, 0, 0}, at));
    ASSERT_TRUE(at.valid());
    ASSERT_TRUE(mesh.moveAlongSurface(at, {-5, 0, 10}));  // straight off the side
    EXPECT_NEAR(at.position.x, -5, 0.05f);
    EXPECT_LT(at.position.z, 1.5f) << "it stops at the edge";
    EXPECT_GT(at.position.z, 0.8f) << "and slides as far as the edge";
    ASSERT_TRUE(mesh.moveAlongSurface(at, {15, 0, at.position.z}));
    EXPECT_NEAR(at.position.x, 15, 0.05f) << "along the walkway it goes the whole way";
    EXPECT_NEAR(at.position.y, 0, 0.15f);

    NavMeshLocation nowhere;
    EXPECT_FALSE(mesh.locate({0, 0, 30}, nowhere));
    EXPECT_FALSE(mesh.moveAlongSurface(nowhere, {0, 0, 0})) << "not on the mesh: nothing moves";
}

}  // namespace
