// The minimap route of a mission level opened straight from the command line: it must lead to
// the opening gate from the moment it starts, before the player has passed any checkpoint.
#include <gtest/gtest.h>

#include "engine/render/renderers.h"
#include "engine/sdk/services.h"
#include "game/core/DataHolder.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelScripts.h"
#include "game/gameplay/MapLine.h"
#include "scenes/scene_list.h"
#include "tests/support/fixture.h"

namespace {

class RouteAtStartTest : public testing_support::WorldTest {};

TEST_F(RouteAtStartTest, OpenedDirectlyTheLineLeadsToTheOpeningGate) {
    scenes::registerAll(*world, {"gameplay.mode=1", "gameplay.level=1"});
    sdk::Services::of(*world).settings().consentFormAvailable = false;
    sdk::Services::of(*world).settings().fillRate = 0;
    ASSERT_EQ(DataHolder::Instance, nullptr);  // the scene makes its own holder
    world->loadSceneNow(world->scenes().indexOf("GamePlay"));
    runGame(8.0f, 0.02f);  // the level starts after its fly-over; the line 3 s after the scene

    auto* gm = GameManager::Instance;
    ASSERT_TRUE(gm && gm->Mapline);
    auto* route = gm->Mapline->getComponent<MapLine>();
    auto* line = gm->Mapline->getComponent<eng::LineRenderer>();
    ASSERT_TRUE(route && line);
    EXPECT_TRUE(route->isActiveAndEnabled());
    ASSERT_GE(line->positionCount(), 2);
    ASSERT_TRUE(route->endPoint);
    EXPECT_EQ(route->endPoint->name, "CheckPoint0");
    eng::Vec3 end = line->getPosition(line->positionCount() - 1), gate = route->endPoint->transform().position();
    EXPECT_LT(eng::Vec3(end.x - gate.x, 0, end.z - gate.z).length(), 3.0f);
    // Drawn above the roofs, where only the minimap camera looks.
    EXPECT_GT(line->worldPositions().front().y, 40.0f);
}

}  // namespace

namespace {

class SpawnAreaTest : public testing_support::WorldTest {};

TEST_F(SpawnAreaTest, TheSensorRidesAheadOfThePlayerAndSeesAParkedCar) {
    scenes::registerAll(*world, {"gameplay.mode=0"});
    sdk::Services::of(*world).settings().consentFormAvailable = false;
    sdk::Services::of(*world).settings().fillRate = 0;
    world->loadSceneNow(world->scenes().indexOf("GamePlay"));
    run(1.0f, 0.02f);
    auto* gm = GameManager::Instance;
    ASSERT_TRUE(gm && gm->CurrentPlayer);
    eng::GameObject* area = world->find("SpawnArea");
    ASSERT_NE(area, nullptr);
    auto* sensor = area->getComponent<DetectSpawn>();
    ASSERT_NE(sensor, nullptr);
    eng::Transform& player = gm->CurrentPlayer->transform();
    eng::Vec3 offset = area->transform().position() - player.position();
    EXPECT_NEAR(eng::Vec3(offset.x, 0, offset.z).length(), 7.0f, 0.5f);

    // A parked car moved into the area fills it; moved away, the area is free again.
    eng::GameObject* parked = world->findWithTag("DemoCar");
    ASSERT_NE(parked, nullptr);
    eng::Vec3 home = parked->transform().position();
    parked->transform().setPosition(area->transform().position());
    run(0.2f, 0.02f);
    EXPECT_TRUE(sensor->Detecterbool);
    parked->transform().setPosition(home);
    run(0.2f, 0.02f);
    EXPECT_FALSE(sensor->Detecterbool);
}

}  // namespace
