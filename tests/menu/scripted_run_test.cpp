// A whole first run played from an input script, as a player would: accept the privacy
// question, wait for the boot indicator, start level 1 from the menu.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/sdk/overlay.h"
#include "engine/sdk/services.h"
#include "game/core/DataHolder.h"
#include "scenes/scene_list.h"
#include "tests/support/fixture.h"

namespace {

using ScriptedRun = testing_support::WorldTest;

// The first start's popups come one at a time: privacy, the consent form, the name, the day's
// reward; each waits for the one before to close, and the clock stands while the form is up.
TEST_F(ScriptedRun, AcceptPrivacyBootAndStartTheFirstLevel) {
    scenes::registerAll(*world);
    auto& script = world->addSystem<eng::InputScript>();
    ASSERT_TRUE(script.parse(R"(
        at 0.5  press AcceptButton    # the privacy question
        at 3    press Button Consent  # the consent form
        at 3.5  press SaveButton      # the name popup
        at 4    press BackButton      # the day's reward
        at 4.5  press PlayButton
        at 5    press Mode1           # checkpoints
        at 5.5  press Level1
    )"));
    auto& services = sdk::Services::of(*world);
    auto popupUp = [&](const char* name) {
        eng::GameObject* o = world->find(name);
        return o && o->activeInHierarchy();
    };
    world->loadSceneNow(0);
    run(0.6, 0.02f);
    EXPECT_EQ(world->activeSceneName(), "Boot");
    run(2.2, 0.02f);  // t = 2.8: the form is up, nothing stacked on it, the clock stands
    ASSERT_NE(services.currentDialog(), nullptr);
    EXPECT_EQ(services.currentDialog()->gameObject().name, "Consent form");
    EXPECT_FLOAT_EQ(world->time().timeScale(), 0.0f);
    EXPECT_FALSE(popupUp("ProfilePanel"));
    EXPECT_FALSE(popupUp("DailyRewardPanel"));
    run(0.3, 0.02f);  // t = 3.1: consent given, the name popup alone
    EXPECT_EQ(services.currentDialog(), nullptr);
    EXPECT_EQ(world->activeSceneName(), "garage-hub");
    EXPECT_TRUE(popupUp("ProfilePanel"));
    EXPECT_FALSE(popupUp("DailyRewardPanel"));
    run(0.6, 0.02f);  // t = 3.7: the name given, the day's reward next
    EXPECT_FALSE(popupUp("ProfilePanel"));
    EXPECT_TRUE(popupUp("DailyRewardPanel"));
    run(1.5, 0.02f);
    ASSERT_NE(DataHolder::Instance, nullptr);
    EXPECT_EQ(DataHolder::Instance->CurrentModeType, ModeTypes::CheckPoint);
    EXPECT_EQ(DataHolder::Instance->CurrentLevel, 1);
    run(1.5, 0.02f);
    EXPECT_EQ(world->activeSceneName(), "GamePlay");
    EXPECT_TRUE(script.finished());
}

TEST_F(ScriptedRun, TapsReachTheControlUnderThePointAndBadLinesAreSkipped) {
    scenes::registerAll(*world);
    auto& script = world->addSystem<eng::InputScript>();
    eng::LogCapture log;
    // The accept button sits at the bottom middle of the privacy window.
    ASSERT_TRUE(script.parse("at 0.2 tap 960 200\nat 0.3 jump high\n"));
    EXPECT_TRUE(log.contains("line 2 not understood"));
    world->loadSceneNow(0);
    run(0.5, 0.02f);
    EXPECT_EQ(world->activeSceneName(), "Boot");
}

TEST_F(ScriptedRun, KeysAreHeldFromDownToUp) {
    auto& script = world->addSystem<eng::InputScript>();
    eng::LogCapture log;
    ASSERT_TRUE(script.parse("at 0.1 key w down\nat 0.3 key w up\nat 0.4 key w sideways\n"));
    EXPECT_TRUE(log.contains("line 3 not understood"));
    auto& in = eng::Input::ensure(*world);
    run(0.2, 0.02f);
    EXPECT_TRUE(in.getKey("w"));
    run(0.2, 0.02f);
    EXPECT_FALSE(in.getKey("w"));
}

TEST_F(ScriptedRun, DragsHoldAFingerAtTheirEndUntilTheirTimeIsUp) {
    auto& script = world->addSystem<eng::InputScript>();
    eng::LogCapture log;
    ASSERT_TRUE(script.parse("at 0.1 drag 230 230 230 380 0.3\nat 0.2 drag 1 2 3\n"));
    EXPECT_TRUE(log.contains("line 2 not understood"));
    auto& in = eng::Input::ensure(*world);
    run(0.2, 0.02f);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touches()[0].position, eng::Vec2(230, 380));
    run(0.3, 0.02f);
    EXPECT_EQ(in.touchCount(), 0);
}

}  // namespace
