/*
 * Pins how the small level scripts react to boxes that enter, leave or hit them. Each test builds
 * its scene inside world->build, then moves objects by setting a position or velocity and steps
 * the world, because a contact shows only after a step. The results are read from public flags,
 * captured log lines, rigidbody state and the one-shots queued on an audio source.
 * lastrings::onetime is static and outlives a test's world, so the ring test clears it at both
 * ends.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/audio/SoundManager.h"
#include "game/gameplay/LevelScripts.h"
#include "tests/physics/physics_fixture.h"

using namespace eng;

namespace {

class LevelScriptsTest : public physics_test::PhysicsTest {
protected:
    // Gravity is off so a box stays exactly where a test puts it between steps. The tag decides
    // how a script treats the box, so pass "Player" when it has to count as the player.
    GameObject* mover(const char* name, Vec3 pos, const char* tag = "Untagged") {
        auto* o = box(name, pos, {1, 1, 1});
        o->tag = tag;
        auto* rb = body(o, 1, true);
        rb->setUseGravity(false);
        return o;
    }
    void step() { frame(0.02f); }
};

TEST_F(LevelScriptsTest, SpawnSensorClearsForOneStepWhenOneOfTwoLeaves) {
    DetectSpawn* sensor = nullptr;
    GameObject *a = nullptr, *b = nullptr;
    world->build([&] {
        sensor = box("SpawnArea", {0, 0, 0}, {6, 4, 6}, true)->addComponent<DetectSpawn>();
        a = mover("CarA", {-1, 0, 0});
        b = mover("CarB", {1, 0, 0});
    });
    step();
    step();
    ASSERT_TRUE(sensor->Detecterbool);
    EXPECT_EQ(DetectSpawn::instance, sensor);
    // CarB leaves while CarA stays inside. The leave clears the flag anyway and CarA sets it again
    // one step later, so code that reads Detecterbool can see a single false step in an area that
    // is still occupied.
    b->transform().setPosition({30, 0, 0});
    step();
    EXPECT_FALSE(sensor->Detecterbool) << "a leaver clears the flag for this step";
    step();
    EXPECT_TRUE(sensor->Detecterbool) << "the car still inside sets it again";
    a->transform().setPosition({-30, 0, 0});
    step();
    step();
    EXPECT_FALSE(sensor->Detecterbool);
}

TEST_F(LevelScriptsTest, LastRingCountsOnlyThePlayer) {
    lastrings::onetime = false;
    GameObject* traffic = nullptr;
    GameObject* player = nullptr;
    world->build([&] {
        box("LastRing", {0, 0, 0}, {4, 4, 1}, true)->addComponent<lastrings>();
        traffic = mover("Traffic", {0, 0, -10});
        player = mover("PlayerCar", {0, 0, -20}, "Player");
    });
    step();
    // The untagged car goes through first; if any body could trip the ring, the flag would already
    // be set before the player arrives.
    traffic->transform().setPosition({0, 0, 0});
    step();
    EXPECT_FALSE(lastrings::onetime);
    player->transform().setPosition({0.5f, 0, 0});
    step();
    EXPECT_TRUE(lastrings::onetime);
    lastrings::onetime = false;
}

TEST_F(LevelScriptsTest, TrafficBrakesAndVanishesTwoSecondsAfterTouchingThePlayer) {
    GameObject *traffic = nullptr, *player = nullptr, *cone = nullptr;
    Rigidbody* rb = nullptr;
    world->build([&] {
        traffic = box("TrafficCar", {0, 0, 0}, {2, 2, 4}, true);
        rb = body(traffic, 1, true);
        traffic->addComponent<destroytraffic>();
        cone = mover("Cone", {10, 0, 0});
        player = mover("Hero", {-10, 0, 0}, "Player");
    });
    step();
    // Capturing starts after the first step, so the counts below cover just the two contacts made
    // on purpose.
    LogCapture log;
    // The cone shows that every touching object is logged by name, while the COLLISION line is
    // kept for the player.
    cone->transform().setPosition({0, 0, 1});
    step();
    EXPECT_EQ(log.count("Cone"), 1);
    EXPECT_EQ(log.count("COLLISION"), 0);
    player->transform().setPosition({0, 0, -1});
    step();
    EXPECT_EQ(log.count("Hero"), 1);
    EXPECT_EQ(log.count("COLLISION"), 1);
    EXPECT_FLOAT_EQ(rb->drag(), 3.0f);
    // The two runs bracket the delay: the car is still there 1.9 s after the touch and gone at 2.1
    // s.
    run(1.9, 0.02f);
    EXPECT_NE(world->find("TrafficCar"), nullptr);
    run(0.2, 0.02f);
    EXPECT_EQ(world->find("TrafficCar"), nullptr);
}

TEST_F(LevelScriptsTest, PoleSleepsUntilHit) {
    Rigidbody* rb = nullptr;
    world->build([&] {
        ground();
        auto* pole = box("Pole", {0, 3, 0}, {0.3f, 4, 0.3f});
        rb = body(pole, 20);
        pole->addComponent<PoleDestroy>()->body = rb;
    });
    // An awake pole would have dropped well over a millimetre in half a second, so the unchanged
    // height shows that it really sleeps.
    run(0.5, 0.02f);
    EXPECT_TRUE(rb->isSleeping());
    EXPECT_NEAR(rb->position().y, 3.0f, 1e-3f) << "stands where it was placed until something wakes it";
    world->build([&] {
        auto* ball = box("Ball", {-3, 3, 0}, {0.5f, 0.5f, 0.5f});
        // At 20 units per second the ball covers the 3 units to the pole in about 0.15 s, which
        // leaves most of the next second for the pole to fall.
        body(ball, 5)->setVelocity({20, 0, 0});
    });
    run(1.0, 0.02f);
    EXPECT_FALSE(rb->isSleeping()) << "a hit wakes it";
    EXPECT_LT(rb->position().y, 2.9f);
}

TEST_F(LevelScriptsTest, CutsceneSoundPlaysOnlyOnTheFirstShowing) {
    AudioSource* sfx = nullptr;
    GameObject* scene = nullptr;
    world->build([&] {
        auto* sm = world->createObject("SoundManager");
        sm->addComponent<AudioSource>();
        // The clip is expected on the second of the three sources, so the order in which they are
        // added matters.
        sfx = sm->addComponent<AudioSource>();
        sm->addComponent<AudioSource>();
        sm->addComponent<SoundManager>();
        scene = world->createObject("Cutscene");
        scene->addComponent<playCutSceneAudio>()->CutSceneClip = AudioClip::silent("cut", 3);
        // Hidden from the start, so the first showing happens when the test asks for it and not
        // while the scene is built.
        scene->setActive(false);
    });
    frame();
    EXPECT_EQ(sfx->oneShots().size(), 0u);
    scene->setActive(true);
    frame();
    EXPECT_EQ(sfx->oneShots().size(), 1u);
    scene->setActive(false);
    frame();
    scene->setActive(true);
    frame();
    EXPECT_EQ(sfx->oneShots().size(), 1u);
}

}  // namespace
