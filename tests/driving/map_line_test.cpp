#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/core/ModeTypes.h"
#include "game/gameplay/MapLine.h"
#include "game/vehicle/GameLinkStandIn.h"
#include "tests/support/fixture.h"

using namespace eng;

namespace {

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
        if (!row.corners.empty()) {
            EXPECT_EQ(out.front(), row.corners.front());
            EXPECT_EQ(out.back(), row.corners.back());
        }
    }
    auto out = MapLine::InterpolatePath({{0, 0, 0}, {6, 0, 0}, {6, 0, 12}}, 5);
    for (int j = 0; j <= 6; ++j) EXPECT_NEAR(out[static_cast<size_t>(j)].x, static_cast<float>(j), 1e-5f);
    EXPECT_EQ(out[6], (Vec3{6, 0, 0})) << "each corner is kept";
    EXPECT_NEAR(out[7].z, 2.0f, 1e-5f);
}

class MapLineTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        game = &gamelink::StandIn::of(*world);
        game->mode = static_cast<int>(ModeTypes::CheckPoint);
        game->pathQuery = [this](Vec3 a, Vec3 b, std::vector<Vec3>& c) {
            ++queries;
            if (failing) return false;
            c = {a, {a.x, a.y, b.z}, b};
            return true;
        };
        world->build([&] {
            player = world->createObject("Player");
            cp1 = world->createObject("Checkpoint1");
            cp2 = world->createObject("Checkpoint2");
            cp1->transform().setPosition({0, 0, 40});
            cp2->transform().setPosition({30, 0, 40});
            auto* o = world->createObject("Mapline");
            o->transform().setPosition({5, 0, 5});
            renderer = o->addComponent<LineRenderer>();
            renderer->sharedMaterials = {std::make_shared<Material>("Route", ShaderKind::Unlit)};
            line = o->addComponent<MapLine>();
            line->position = {0, 80, 0};
        });
        game->player = player;
        game->checkpoints = {cp1, cp2};
        frame(0.02f);
    }
    gamelink::StandIn* game = nullptr;
    GameObject *player = nullptr, *cp1 = nullptr, *cp2 = nullptr;
    MapLine* line = nullptr;
    LineRenderer* renderer = nullptr;
    bool failing = false;
    int queries = 0;
};

TEST_F(MapLineTest, FollowsTheFirstActiveCheckpointAndKeepsTheLastOne) {
    EXPECT_EQ(line->endPoint.get(), cp1);
    ASSERT_EQ(line->points().size(), 13u);
    EXPECT_EQ(line->points().back(), (Vec3{0, 0, 40}));
    EXPECT_EQ(renderer->positions(), line->points());
    EXPECT_EQ(line->transform().position(), (Vec3{5, 80, 5})) << "fixed height, same ground position";
    cp1->setActive(false);
    frame(0.02f);
    EXPECT_EQ(line->endPoint.get(), cp2);
    cp2->setActive(false);
    frame(0.02f);
    EXPECT_EQ(line->endPoint.get(), cp2) << "nothing active: keeps the last target";
    EXPECT_EQ(line->points().back(), (Vec3{30, 0, 40}));
}

TEST_F(MapLineTest, ScrollsEveryStepAndAFailedQueryFreezesTheLine) {
    float before = line->textureOffset;
    run(1.0, 0.02f);
    EXPECT_NEAR(line->textureOffset - before, 0.5f, 0.011f);
    EXPECT_FLOAT_EQ(renderer->material()->mainTextureOffset.x, line->textureOffset);
    auto kept = line->points();
    float offset = line->textureOffset;
    failing = true;
    player->transform().setPosition({100, 0, 0});
    run(0.2, 0.02f);
    EXPECT_EQ(line->points(), kept);
    EXPECT_EQ(renderer->positions(), kept);
    EXPECT_FLOAT_EQ(line->textureOffset, offset);
}

TEST_F(MapLineTest, SameSpotDrawsOnePointAndOtherModesLeaveTheTarget) {
    game->pathQuery = [](Vec3 a, Vec3, std::vector<Vec3>& c) {
        c = {a};
        return true;
    };
    frame(0.02f);
    EXPECT_EQ(line->points().size(), 1u);
    game->mode = static_cast<int>(ModeTypes::OpenWorld);
    cp1->setActive(false);
    frame(0.02f);
    EXPECT_EQ(line->endPoint.get(), cp1);
}

TEST_F(MapLineTest, SecondRouteLineRemovesItself) {
    world->build([&] { world->createObject("Mapline2")->addComponent<MapLine>(); });
    EXPECT_EQ(MapLine::Instance(), line);
    EXPECT_EQ(world->find("Mapline2"), nullptr);
}

}  // namespace
