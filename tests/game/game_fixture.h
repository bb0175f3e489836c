#pragma once
// A World with the game's scenes and templates registered, in a fresh data folder.
#include "engine/audio/audio.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/DataHolder.h"
#include "scenes/scene_list.h"
#include "tests/support/fixture.h"

class GameTest : public testing_support::WorldTest {
  protected:
    void SetUp() override {
        eng::Log::setStderrEnabled(false);
        WorldTest::SetUp();
        setUpWorld();
    }
    void TearDown() override {
        WorldTest::TearDown();
        eng::Log::setStderrEnabled(true);
    }
    // A later launch of the game on the same data folder.
    void relaunch() {
        makeWorld(true);
        setUpWorld();
    }
    DataHolder* makeHolder() {
        world->instantiate("DataSaver");
        return DataHolder::Instance;
    }
    std::string savePath() const { return eng::files::join(dataPath, "save.data"); }
    std::string backupPath() const { return eng::files::join(dataPath, "save.data.bak"); }

  private:
    void setUpWorld() {
        world->addSystem<eng::AudioSystem>();
        scenes::registerAll(*world);
    }
};
