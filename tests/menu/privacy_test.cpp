/*
 * Plays the opening scenes with real frames and button clicks to check when the privacy question
 * holds the player back and when it is skipped. The tests register the scene list, and those that
 * play load scene 0 and read the active scene's name. The PrivacyPolicy preference decides the
 * outcome, so a stored answer has to be written before startGame.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/controls.h"
#include "scenes/scene_list.h"
#include "tests/support/fixture.h"

namespace {

class PrivacyTest : public testing_support::WorldTest {
protected:
    void startGame() {
        scenes::registerAll(*world);
        world->loadSceneNow(0);
        frame();
        frame();
    }
    eng::GameObject* panel() { return world->find("PrivacyPanel"); }
};

TEST_F(PrivacyTest, SceneListPutsTheBootSceneAfterThePrivacyQuestion) {
    scenes::registerAll(*world);
    ASSERT_NE(world->scenes().nameAt(0), nullptr);
    EXPECT_EQ(*world->scenes().nameAt(0), "Privacy");
    EXPECT_EQ(*world->scenes().nameAt(1), "Boot");
    EXPECT_EQ(world->scenes().indexOf("garage-hub"), 2);
    EXPECT_EQ(world->scenes().indexOf("GamePlay"), 3);
}

TEST_F(PrivacyTest, FirstRunWaitsForAcceptanceThenLaterRunsPassStraightThrough) {
    startGame();
    ASSERT_NE(panel(), nullptr);
    run(3);
    EXPECT_EQ(world->activeSceneName(), "Privacy");
    EXPECT_FALSE(world->prefs().hasKey("PrivacyPolicy"));

    // The links open the policy page; the terms address is empty, so that button opens nothing.
    world->find("PrivacyPolicyButton")->getComponent<eng::Button>()->click();
    ASSERT_EQ(world->app().openedURLs().size(), 1u);
    EXPECT_EQ(world->app().openedURLs()[0].rfind("https://", 0), 0u);
    world->find("TermsButton")->getComponent<eng::Button>()->click();
    EXPECT_EQ(world->app().openedURLs().size(), 1u);

    world->find("AcceptButton")->getComponent<eng::Button>()->click();
    frame();
    EXPECT_EQ(world->activeSceneName(), "Boot");
    EXPECT_EQ(world->prefs().getInt("PrivacyPolicy", 0), 1);

    // A second launch: Boot is reached without a click only if the stored answer is still there in
    // the new world.
    makeWorld(true);
    startGame();
    EXPECT_EQ(world->activeSceneName(), "Boot");
    EXPECT_EQ(world->find("PrivacyPanel"), nullptr);
}

TEST_F(PrivacyTest, AnyStoredValueCountsAsAccepted) {
    // Zero is the telling value: getInt with a default of 0 reads the same for a missing key, so
    // only the key's presence can let this run through.
    world->prefs().setInt("PrivacyPolicy", 0);
    startGame();
    EXPECT_EQ(world->activeSceneName(), "Boot");
}

}  // namespace
