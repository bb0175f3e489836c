#pragma once
// A World in a fresh temporary data folder, stepped on a fixed frame time.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/world.h"

namespace testing_support {

inline std::string freshDataFolder() {
    static int n = 0;
    auto base = std::filesystem::temp_directory_path() /
                ("sidestreet-test-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    return base.string();
}

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { makeWorld(); }
    void TearDown() override {
        world.reset();
        std::filesystem::remove_all(dataPath);
    }
    // A new World on the same data folder, as a restart of the game.
    void makeWorld(bool keepFolder = false) {
        world.reset();
        if (!keepFolder) dataPath = freshDataFolder();
        eng::WorldConfig cfg;
        cfg.persistentDataPath = dataPath;
        cfg.randomSeed = 1234;
        world = std::make_unique<eng::World>(cfg);
    }
    // Steps whole frames of `dt` until `seconds` of unscaled time have passed.
    void run(double seconds, float dt = 0.01f) {
        long frames = static_cast<long>(seconds / dt + 0.5);
        for (long i = 0; i < frames; ++i) world->step(dt);
    }
    void frame(float dt = 0.01f) { world->step(dt); }
    // Steps frames of `dt` until `seconds` of game time have passed: time the clock is held
    // (the "Loading Ad..." overlay, a full-screen ad) does not count; a clock held for good
    // ends it after a bounded number of frames.
    void runGame(double seconds, float dt = 0.01f) {
        const double end = world->time().time() + seconds - dt * 0.5;
        for (long guard = static_cast<long>(seconds / dt) + 2000; world->time().time() < end && guard > 0;
             --guard)
            world->step(dt);
    }

    std::string dataPath;
    std::unique_ptr<eng::World> world;
};

}  // namespace testing_support
