// The boot scene: the ad calls, the run-long objects, the loading indicator's timing, and
// the small scene-change component.
#include <gtest/gtest.h>

#include "engine/sdk/services.h"
#include "engine/ui/controls.h"
#include "game/audio/SoundManager.h"
#include "game/core/InitializeGame.h"
#include "game/core/SceneChange.h"
#include "game/services/AdHandler.h"
#include "tests/game/game_fixture.h"
#include "tests/game/services/fake_ad_handler.h"

namespace {

class BootTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // The indicator's own timing: no consent form stops the clock here.
        sdk::Services::of(*world).settings().consentStatus = sdk::ConsentSetting::NotRequired;
    }
    int index(const char* name) { return world->scenes().indexOf(name); }
    // Steps until the scene changes to `name`; returns the game time then (or -1).
    double runUntilScene(const std::string& name, double limit) {
        while (world->time().unscaledTime() < limit) {
            frame();
            if (world->activeSceneName() == name) return world->time().time();
        }
        return -1;
    }
};

TEST_F(BootTest, TheSceneListPutsPrivacyFirstAndBootAtIndexOne) {
    // The order matters beyond this list: tests here load scenes by index, and the scene-change
    // component opens index 1, which has to be the boot scene.
    EXPECT_EQ(index("Privacy"), 0);
    EXPECT_EQ(index("Boot"), 1);
    EXPECT_EQ(index("garage-hub"), 2);
    EXPECT_EQ(index("GamePlay"), 3);
    // Set before the scene loads so that it is there when the privacy scene looks for it.
    world->prefs().setInt("PrivacyPolicy", 1);  // accepted on an earlier run: straight on to the boot
    world->loadSceneNow(0);
    frame();
    frame();
    EXPECT_EQ(world->activeSceneName(), "Boot");
}

// The scene's data sets a fast step, so the boot takes about a second beyond its real work;
// the code's default step of 0.1 s still counts for about 10.1 s.
TEST_F(BootTest, BootCountsToOneHundredPercentAndOpensTheMenuAtItsStepSpeed) {
    struct Case {
        float speed;  // < 0: the scene's own value
        double opens;
    };
    for (Case c : {Case{-1, 1.01}, Case{0.1f, 10.1}}) {
        SCOPED_TRACE(c.speed);
        makeWorld();
        SetUp();
        world->loadSceneNow(index("Boot"));
        frame();
        auto* init = world->findObjectOfType<InitializeGame>();
        ASSERT_NE(init, nullptr);
        if (c.speed > 0)
            init->loadingSpeed = c.speed;
        else
            EXPECT_FLOAT_EQ(init->loadingSpeed, 0.01f);
        eng::Text* loading = world->find("LoadingText")->getComponent<eng::Text>();
        EXPECT_EQ(loading->text, "0%");
        ASSERT_NE(DataHolder::Instance, nullptr);
        ASSERT_NE(SoundManager::Instance, nullptr);
        run(c.opens - 0.05);
        EXPECT_NE(loading->text, "0%");
        if (c.speed > 0) {
            EXPECT_EQ(loading->text, "100%");
        }
        EXPECT_EQ(world->activeSceneName(), "Boot");
        double opened = runUntilScene("garage-hub", 12.0);
        EXPECT_NEAR(opened, c.opens, 0.03);
        frame();
        // The run-long objects and the ad handler came along.
        EXPECT_NE(DataHolder::Instance, nullptr);
        EXPECT_NE(SoundManager::Instance, nullptr);
        EXPECT_EQ(world->findObjectsOfType<AdHandler>(true).size(), 1u);
    }
}

TEST_F(BootTest, TheLoadingIndicatorRunsOnScaledTime) {
    world->loadSceneNow(index("Boot"));
    frame();
    world->time().setTimeScale(0);
    // Twenty real seconds are about twice the normal boot time, so an indicator on real time would
    // have finished and changed the scene.
    run(20.0);
    EXPECT_EQ(world->activeSceneName(), "Boot");
    EXPECT_EQ(world->find("LoadingText")->getComponent<eng::Text>()->text, "0%");
}

TEST_F(BootTest, BootAsksTheAdHandlerForItsAdsInOrder) {
    // The fake has to exist before the boot scene loads, so that the scene finds a handler and
    // uses it.
    eng::GameObject* adsObject = world->createObject("Ads");
    auto* ads = adsObject->addComponent<FakeAdHandler>();
    // Without this the scene load would remove the fake along with the old scene's objects.
    world->dontDestroyOnLoad(adsObject);
    world->loadSceneNow(index("Boot"));
    frame();
    auto* init = world->findObjectOfType<InitializeGame>();
    EXPECT_EQ(init->AdsHandler.get(), ads);
    // Comparing the whole list checks the order and also catches a missing, repeated or additional
    // call.
    EXPECT_EQ(ads->calls,
              (std::vector<std::string>{"Load_IAD_Ad", "LoadRightBannerAd", "LoadLeftBannerAd",
                                        "LoadMediumBannerAd", "ShowRightBannerAd", "ShowLeftBannerAd"}));
    EXPECT_EQ(world->findObjectsOfType<AdHandler>(true).size(), 1u);  // the scene built no second one
}

TEST_F(BootTest, ASecondVisitOfTheBootSceneCreatesNoNewRunLongObject) {
    // Counts how often the templates are built. The instance pointers alone would not show it,
    // since a second copy that destroys itself leaves them unchanged.
    int dataSavers = 0, soundManagers = 0;
    auto* dataSaver = world->templates().find("DataSaver");
    auto* soundManager = world->templates().find("SoundManager");
    // The builders are copied before add() registers wrappers under the same names. The wrappers
    // call these copies, so they reach the first builders and not themselves.
    eng::TemplateBuilder buildData = *dataSaver, buildSound = *soundManager;
    world->templates().add("DataSaver", [&, buildData](eng::World& w) {
        ++dataSavers;
        return buildData(w);
    });
    world->templates().add("SoundManager", [&, buildSound](eng::World& w) {
        ++soundManagers;
        return buildSound(w);
    });

    world->loadSceneNow(index("Boot"));
    runUntilScene("garage-hub", 12.0);
    DataHolder* holder = DataHolder::Instance;
    SoundManager* sound = SoundManager::Instance;
    // Kept for comparison by address after the second visit: the same objects must still be in
    // place, not equal new ones.
    AdHandler* ads = world->findObjectOfType<AdHandler>(true);
    world->loadScene("Boot");
    frame();
    frame();
    EXPECT_EQ(world->activeSceneName(), "Boot");
    EXPECT_EQ(dataSavers, 1);
    EXPECT_EQ(soundManagers, 1);
    EXPECT_EQ(DataHolder::Instance, holder);
    EXPECT_EQ(SoundManager::Instance, sound);
    EXPECT_EQ(world->findObjectOfType<AdHandler>(true), ads);
    EXPECT_EQ(world->findObjectsOfType<AdHandler>(true).size(), 1u);
}

TEST_F(BootTest, SceneChangeOpensIndexOneAfterFiveSeconds) {
    world->scenes().add("Splash",
                        [](eng::World& w) { w.createObject("Splash")->addComponent<SceneChange>(); });
    world->loadSceneNow(index("Splash"));
    // 4.9 s and then 5.1 s in total bracket the five-second delay from both sides.
    run(4.9);
    EXPECT_EQ(world->activeSceneName(), "Splash");
    run(0.2);
    EXPECT_EQ(world->activeSceneName(), "Boot");
}

}  // namespace
