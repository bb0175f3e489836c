/*
 * Plays the sandbox scene through simulated key presses: the walker gets into the car, drives off,
 * slows down, gets out and walks on. A key stays down until it is released, and the game reads it
 * while frames run, so each press needs at least one frame before its release. The steps share one
 * world, so each depends on where the one before left the walker and the car.
 */
#include <gtest/gtest.h>

#include "engine/character/third_person_character.h"
#include "engine/input/input.h"
#include "engine/vehicle/vehicle_controller.h"
#include "scenes/sandbox_scene.h"
#include "tests/support/fixture.h"

using namespace eng;

namespace {

class SandboxTest : public testing_support::WorldTest {};

TEST_F(SandboxTest, WalkToTheCarGetInDriveAndGetOut) {
    world->scenes().add("Sandbox", scenes::buildSandboxScene);
    world->loadSceneNow(0);
    Input& in = Input::ensure(*world);
    auto* walker = world->findObjectOfType<ThirdPersonCharacter>();
    auto* car = world->findObjectOfType<VehicleController>();
    ASSERT_TRUE(walker && car);
    run(0.5, 0.02f);
    in.key("e", true);
    frame(0.02f);
    in.key("e", false);
    EXPECT_FALSE(walker->gameObject().activeSelf()) << "in the car";
    Vec3 start = car->transform().position();
    in.key("w", true);
    run(3, 0.02f);
    in.key("w", false);
    // The limit is in world units from where the car stood when the walker got in.
    EXPECT_GT(distance(car->transform().position(), start), 10);
    in.key("s", true);
    run(3, 0.02f);
    in.key("s", false);
    in.key("e", true);
    frame(0.02f);
    in.key("e", false);
    EXPECT_TRUE(walker->gameObject().activeSelf()) << "out again";
    // Getting out puts the walker 3.5 units along X from wherever the car is now, not back where
    // it was entered.
    EXPECT_NEAR(walker->transform().position().x, car->transform().position().x + 3.5f, 0.3f);
    in.key("w", true);
    run(1, 0.02f);
    // The same key now moves the walker instead of the car.
    EXPECT_GT(walker->speed(), 1.5f);
}

}  // namespace
