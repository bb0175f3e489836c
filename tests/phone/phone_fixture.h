#pragma once
// The real game in a fresh data folder with the scenes registered, the consent question and
// full-screen ads out of the way unless a test wants them.
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/sdk/services.h"
#include "game/core/DataHolder.h"
#include "scenes/scene_list.h"
#include "tests/support/fixture.h"

namespace phone_test {

class GameWorldTest : public testing_support::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        setUpGame();
    }
    void setUpGame(bool quietServices = true) {
        world->addSystem<eng::AudioSystem>();
        scenes::registerAll(*world);
        if (quietServices) {
            sdk::Services::of(*world).settings().consentFormAvailable = false;
            sdk::Services::of(*world).settings().fillRate = 0;
        }
    }
    // The gameplay scene in a mode and level, as the menu leaves it.
    void startGameplay(ModeTypes mode, int level, eng::Vec2 screen = {1920, 1080}) {
        world->instantiate("DataSaver");
        DataHolder::Instance->GData.TutorialCompleted = true;  // a returning player: no first-visit tutorial
        DataHolder::Instance->CurrentModeType = mode;
        DataHolder::Instance->CurrentLevel = level;
        eng::Input::ensure(*world).setScreenSize(screen);
        world->loadSceneNow(world->scenes().indexOf("GamePlay"));
    }
};

}  // namespace phone_test
