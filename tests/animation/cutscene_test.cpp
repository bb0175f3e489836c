/*
 * Runs the cutscene player and the minimap camera in a live world by advancing time and reading
 * back transforms. The player needs its camera and keys before its object is switched on, because
 * activation starts playback. The minimap camera takes its position from its parent, so that test
 * moves only the car.
 */
#include "engine/animation/cutscene.h"

#include <gtest/gtest.h>

#include "tests/support/fixture.h"

using namespace eng;

namespace {

class CutsceneTest : public testing_support::WorldTest {};

TEST_F(CutsceneTest, PlaysWhenActivatedAlongItsKeysAndReportsItsDuration) {
    GameObject* cam = world->createObject("CutCam");
    GameObject* scene = world->createObject("StartCutscene");
    scene->setActive(false);
    auto* player = scene->addComponent<CutscenePlayer>();
    player->camera = cam;
    player->deactivateWhenDone = true;
    player->keys = {{0, {0, 10, 0}, Quat::euler(30, 0, 0)}, {2, {20, 10, 0}, Quat::euler(30, 90, 0)}};
    int finished = 0;
    player->onFinished.addListener([&] { ++finished; });
    EXPECT_EQ(player->duration(), 2.0f);
    run(0.5);
    EXPECT_FALSE(player->isPlaying()) << "waits for its object";
    scene->setActive(true);
    EXPECT_TRUE(player->isPlaying());
    run(1.0);
    EXPECT_NEAR(cam->transform().position().x, 10, 0.3f) << "halfway at half time";
    // 1.0 + 1.1 s runs just past the last key at 2 s, so the end pose is exact and the finish has
    // been reported once.
    run(1.1);
    EXPECT_EQ(cam->transform().position(), Vec3(20, 10, 0));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(scene->activeSelf());
}

TEST_F(CutsceneTest, MinimapLooksDownOnItsParentNorthUp) {
    GameObject* car = world->createObject("Car");
    GameObject* mapCam = world->createObject("MiniMapCamera", car);
    auto* mm = mapCam->addComponent<MinimapCamera>();
    mm->height = 50;
    car->transform().setPosition({5, 0, 7});
    // With the car turned 70 degrees, a camera that inherited its parent's heading would fail the
    // north-up check.
    car->transform().setEulerAngles({0, 70, 0});
    frame();
    EXPECT_LT(distance(mapCam->transform().position(), {5, 50, 7}), 1e-3f);
    EXPECT_NEAR(mapCam->transform().forward().y, -1, 1e-3f);
    EXPECT_NEAR(mapCam->transform().up().z, 1, 1e-3f) << "north up";
}

}  // namespace
