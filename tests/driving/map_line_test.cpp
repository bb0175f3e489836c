/*
 * Checks how the route line is computed, aimed and drawn, first as a pure interpolation function,
 * then on a small flat nav mesh, then as the gameplay scene sets it up over the city. MapLine
 * takes its target from the current mode and level, asks the nav mesh for a path from the player,
 * and hands the interpolated points to the LineRenderer. The tests change one of these inputs,
 * step a frame and compare endPoint, points() and the renderer. Mode, player, level and nav mesh
 * all have to be in place before a frame can give a route.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/core/ModeTypes.h"
#include "game/gameplay/MapLine.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/render/renderers.h"
#include "engine/core/assets.h"
#include "engine/render/camera.h"
#include "game/vehicle/GameLink.h"
#include "scenes/driving/RouteLine.h"
#include "scenes/gameplay/city_builder.h"
#include "tests/driving/driving_fixture.h"

using namespace eng;

namespace {

// For n corners and factor f the result has (n - 1) * (f + 1) + 1 points. Four corners with factor
// 2 give 3 * 3 + 1 = 10, and factor 0 returns just the corners. A single corner comes back alone
// and an empty path stays empty.
TEST(InterpolatePath, CountsAndPlacement) {
    struct {
        std::vector<Vec3> corners;
        int factor;
        size_t count;
    } const table[] = {
        {{}, 5, 0},
        {{{1, 2, 3}}, 5, 1},
        {{{0, 0, 0}, {6, 0, 0}}, 5, 7},
        {{{0, 0, 0}, {6, 0, 0}, {6, 0, 12}}, 5, 13},
        {{{0, 0, 0}, {6, 0, 0}, {6, 0, 12}, {0, 0, 12}}, 2, 10},
        {{{0, 0, 0}, {6, 0, 0}}, 0, 2},
    };
    for (const auto& row : table) {
        auto out = MapLine::InterpolatePath(row.corners, row.factor);
        ASSERT_EQ(out.size(), row.count) << row.corners.size() << " corners, factor " << row.factor;
        // front() and back() are undefined on an empty vector, so the row without corners is
        // checked by its size alone.
        if (!row.corners.empty()) {
            EXPECT_EQ(out.front(), row.corners.front());
            EXPECT_EQ(out.back(), row.corners.back());
        }
    }
    // Points are spread evenly within each segment, not at a fixed distance: the 6-long leg gets
    // steps of 1 and the 12-long leg steps of 2, so the point after the corner at index 6 lies at
    // z = 2.
    auto out = MapLine::InterpolatePath({{0, 0, 0}, {6, 0, 0}, {6, 0, 12}}, 5);
    for (int j = 0; j <= 6; ++j) EXPECT_NEAR(out[static_cast<size_t>(j)].x, static_cast<float>(j), 1e-5f);
    EXPECT_EQ(out[6], (Vec3{6, 0, 0})) << "each corner is kept";
    EXPECT_NEAR(out[7].z, 2.0f, 1e-5f);
}

// The route over a walled square of ground: the way to the far side goes round the wall.
class MapLineTest : public driving_test::DrivingTest {
protected:
    void SetUp() override {
        DrivingTest::SetUp();
        g = gameplay();
        g.data->CurrentModeType = ModeTypes::CheckPoint;
        world->build([&] {
            player = world->createObject("Player");
            cp1 = world->createObject("Checkpoint1");
            cp2 = world->createObject("Checkpoint2");
            cp1->transform().setPosition({0, 0, 40});
            cp2->transform().setPosition({30, 0, 40});
            auto* o = world->createObject("Mapline");
            o->transform().setPosition({5, 0, 5});
            renderer = o->addComponent<LineRenderer>();
            // The scrolling test reads the texture offset back from this material.
            renderer->sharedMaterials = {std::make_shared<Material>("Route", ShaderKind::Unlit)};
            line = o->addComponent<MapLine>();
            // Just the height shows in the result: the object stands at (5, 0, 5) and ends up at
            // (5, 80, 5).
            line->position = {0, 80, 0};
        });
        g.gm->CurrentPlayer = player;
        LevelClass level;
        level.CheckpointArray = {cp1, cp2};
        g.missions->CheckPointLevels = {level};
        // This points into the CheckPointLevels vector, so it has to be set after the vector is
        // assigned, and again whenever the vector is replaced.
        g.missions->currentLevelClass = &g.missions->CheckPointLevels[0];
        // The mesh has to exist before the first frame, or that frame's path query finds nothing
        // to walk on.
        navMesh(false);
        frame(0.02f);
    }
    // Flat ground 100 m across, optionally split by a wall with a gap at one end.
    void navMesh(bool wall) {
        TriangleMesh m = TriangleMesh::quad(-50, -50, 50, 50, 0);
        // The player at the origin and Checkpoint1 at z = 40 lie on opposite sides and the
        // straight line at x = 0 crosses the wall. The nearer way round is past its x = -5 end.
        if (wall) m.append(TriangleMesh::box({20, 2, 21}, {50, 4, 2}));  // x -5..45, z 20..22
        ASSERT_TRUE(NavigationSystem::of(*world).build(m));
    }
    Gameplay g;
    GameObject *player = nullptr, *cp1 = nullptr, *cp2 = nullptr;
    MapLine* line = nullptr;
    LineRenderer* renderer = nullptr;
};

TEST_F(MapLineTest, FollowsTheFirstActiveCheckpointAndKeepsTheLastOne) {
    EXPECT_EQ(line->endPoint.get(), cp1);
    ASSERT_GE(line->points().size(), 2u);
    EXPECT_LT(distance(line->points().back(), {0, 0, 40}), 0.5f);
    EXPECT_EQ(renderer->positions(), line->points());
    EXPECT_EQ(line->transform().position(), (Vec3{5, 80, 5})) << "fixed height, same ground position";
    // Switching a checkpoint off makes the line move on to the next active one in array order.
    cp1->setActive(false);
    frame(0.02f);
    EXPECT_EQ(line->endPoint.get(), cp2);
    cp2->setActive(false);
    frame(0.02f);
    EXPECT_EQ(line->endPoint.get(), cp2) << "nothing active: keeps the last target";
    EXPECT_LT(distance(line->points().back(), {30, 0, 40}), 0.5f);
}

TEST_F(MapLineTest, RouteGoesRoundTheWallWithFivePointsPerSegment) {
    navMesh(true);
    frame(0.02f);
    std::vector<Vec3> corners;
    // The same query is made here independently, so the expected count follows from the real
    // corners: three corners would give 2 * 6 + 1 = 13 points.
    ASSERT_TRUE(gamelink::calculatePath(*world, player->transform().position(), cp1->transform().position(), corners));
    ASSERT_GT(corners.size(), 2u) << "a detour, not a straight line";
    EXPECT_EQ(line->points().size(), (corners.size() - 1) * 6 + 1);
    // The interpolated points are tested too, so a segment that cuts through the wall between two
    // good corners would be noticed.
    for (auto& p : line->points()) EXPECT_FALSE(p.x > -5 && p.x < 45 && p.z > 20 && p.z < 22) << "through the wall";
}

TEST_F(MapLineTest, ScrollsEveryStepAndAFailedQueryFreezesTheLine) {
    float before = line->textureOffset;
    run(1.0, 0.02f);
    // The offset grows by 0.5 per second, or 0.01 per 0.02 s step, so the tolerance allows for
    // about one step more or less.
    EXPECT_NEAR(line->textureOffset - before, 0.5f, 0.011f);
    EXPECT_FLOAT_EQ(renderer->material()->mainTextureOffset.x, line->textureOffset);
    auto kept = line->points();
    float offset = line->textureOffset;
    player->transform().setPosition({400, 0, 400});  // far off the mesh: no path
    run(0.2, 0.02f);
    // A failed query leaves the points, the renderer and the scroll offset as they were, so the
    // old route stays on the map and stands still.
    EXPECT_EQ(line->points(), kept);
    EXPECT_EQ(renderer->positions(), kept);
    EXPECT_FLOAT_EQ(line->textureOffset, offset);
}

TEST_F(MapLineTest, SameSpotDrawsOnePointAndOtherModesLeaveTheTarget) {
    player->transform().setPosition(cp1->transform().position());
    frame(0.02f);
    // A path from a spot to itself may come back as one point or as two that coincide; both are
    // accepted.
    EXPECT_LE(line->points().size(), 2u);
    EXPECT_LT(distance(line->points().front(), line->points().back()), 0.5f);
    g.data->CurrentModeType = ModeTypes::OpenWorld;
    // In checkpoint mode this would move the target on to Checkpoint2. In open world the target is
    // left alone, even though it is now inactive.
    cp1->setActive(false);
    frame(0.02f);
    EXPECT_EQ(line->endPoint.get(), cp1);
}

TEST_F(MapLineTest, PickDropFollowsTheDestinations) {
    GameObject* drop = nullptr;
    world->build([&] {
        drop = world->createObject("DropOff");
        drop->transform().setPosition({-30, 0, 30});
    });
    // currentLevelClass points at this same element, so the line sees the new destination without
    // being told. Both checkpoints are still active, which shows that this mode reads
    // DestinationArray instead.
    g.missions->CheckPointLevels[0].DestinationArray = {drop};
    g.data->CurrentModeType = ModeTypes::PickDrop;
    frame(0.02f);
    EXPECT_EQ(line->endPoint.get(), drop);
}

// The first line stays the instance, and the whole second object goes, not just its component,
// since it can't be found by name afterwards.
TEST_F(MapLineTest, SecondRouteLineRemovesItself) {
    world->build([&] { world->createObject("Mapline2")->addComponent<MapLine>(); });
    EXPECT_EQ(MapLine::Instance(), line);
    EXPECT_EQ(world->find("Mapline2"), nullptr);
}

// The route line as the gameplay scene sets it up, over the real city.
class CityRouteTest : public driving_test::DrivingTest {};

TEST_F(CityRouteTest, RouteAcrossTheCityOnTheMinimapOnly) {
    auto g = gameplay();
    g.data->CurrentModeType = ModeTypes::CheckPoint;
    auto data = assets::loadJson(*world, "gameplay/city.json");
    ASSERT_TRUE(data);
    gameplay_scene::City city;
    GameObject *player = nullptr, *target = nullptr, *mapline = nullptr;
    Camera *main = nullptr, *mini = nullptr;
    world->build([&] {
        city = gameplay_scene::buildCity(*world, *data);
        player = world->createObject("Player");
        target = world->createObject("Checkpoint");
        mapline = world->createObject("Mapline");
        main = world->createObject("Main")->addComponent<Camera>();
        mini = world->createObject("Minimap")->addComponent<Camera>();
    });
    // Grid positions come from the built city, so the two ends can be placed only after buildCity
    // has run.
    player->transform().setPosition(gameplay_scene::gridNode(city, 0, 0));
    target->transform().setPosition(gameplay_scene::gridNode(city, 5, 4));
    g.gm->CurrentPlayer = player;
    LevelClass level;
    level.CheckpointArray = {target};
    g.missions->CheckPointLevels = {level};
    g.missions->currentLevelClass = &g.missions->CheckPointLevels[0];
    frame(0.02f);
    MapLine* line = scenes::driving::addRouteLine(*world, mapline, mini);
    ASSERT_NE(line, nullptr);
    run(0.5, 0.02f);
    EXPECT_TRUE(line->points().empty()) << "off until the gameplay controller switches it on";
    line->setEnabled(true);  // as StartMapLine does
    run(0.1, 0.02f);
    // Seven is what a single straight segment gives with five points between its ends.
    ASSERT_GE(line->points().size(), 7u);
    EXPECT_LT(distance(line->points().back(), target->transform().position()), 1.5f);
    auto* renderer = mapline->getComponent<LineRenderer>();
    EXPECT_NEAR(renderer->worldPositions().front().y, line->points().front().y + 60, 0.01f) << "above the roofs";
    // Visibility is settled by layer bits: the main camera's mask lacks the route layer and the
    // minimap's has it.
    EXPECT_EQ(main->cullingMask & (1u << scenes::driving::kRouteLayer), 0u);
    EXPECT_NE(mini->cullingMask & (1u << scenes::driving::kRouteLayer), 0u);
}

}  // namespace
