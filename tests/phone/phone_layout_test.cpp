// The interface on two phones' screens (2340x1080 at 440 DPI and 1600x720 at 320 DPI): every
// control a player meets on the way from the first start to a level's results, on foot and
// driving in the open world, is at least 9 mm and inside the safe area. The way there is
// tapped with touches only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "game/gameplay/GameManager.h"
#include "game/gameplay/UIManager_Pro.h"
#include "tests/phone/phone_fixture.h"
#include "tests/phone/phone_screen.h"

namespace {

using namespace phone_test;

class PhoneLayoutTest : public GameWorldTest, public ::testing::WithParamInterface<Phone> {
  protected:
    void SetUp() override {
        eng::Log::setStderrEnabled(false);
        WorldTest::SetUp();
        setUpGame(false);  // the consent question is one of the first-run dialogs
        sdk::Services::of(*world).settings().fillRate = 0;
        screen = usePhone(*world, GetParam());
    }
    void TearDown() override {
        WorldTest::TearDown();
        eng::Log::setStderrEnabled(true);
    }
    void check(const char* state) {
        for (auto& p : layoutProblems(*world, screen)) ADD_FAILURE() << state << ": " << p;
        // SIDESTREET_PHONE_SHOT=DIR keeps a picture of each state (needs a display).
        if (const char* dir = std::getenv("SIDESTREET_PHONE_SHOT"); dir && std::getenv("DISPLAY")) {
            std::string name = std::string(dir) + "/" + GetParam().name + "-" + state + ".png";
            std::replace(name.begin() + static_cast<long>(std::strlen(dir)), name.end(), ' ', '-');
            shoot(*world, GetParam(), name);
        }
    }
    void press(const char* name) {
        std::string why;
        EXPECT_TRUE(tap(*world, name, 7, &why)) << name << ": " << why;
    }
    eng::Vec2 screen;
};

TEST_P(PhoneLayoutTest, FirstRunMenuAndLevelOne) {
    world->loadSceneNow(world->scenes().indexOf("Privacy"));
    run(0.3, 0.02f);
    check("privacy question");
    press("AcceptButton");
    run(2, 0.02f);  // the consent form comes up during the boot and holds it
    check("consent question");
    press("Button Consent");
    run(1.5, 0.02f);
    ASSERT_EQ(world->activeSceneName(), "garage-hub");
    check("first start in the menu");
    press("SaveButton");
    run(0.3, 0.02f);
    check("after the profile");
    press("BackButton");
    run(0.3, 0.02f);
    check("main menu");
    press("PlayButton");
    run(0.3, 0.02f);
    check("modes");
    press("Mode1");
    run(0.3, 0.02f);
    check("levels");
    press("Level1");
    run(11, 0.02f);
    ASSERT_EQ(world->activeSceneName(), "GamePlay");
    // The level's start cutscene, then the car at the start line.
    for (int i = 0; i < 500 && (!world->find("Pause") || world->find("Shade")); ++i) frame(0.02f);
    check("level 1");
    press("Pause");
    run(0.2, 0.02f);
    check("pause panel");
    press("Resume");
    run(0.2, 0.02f);
    UIManager_Pro::Instance->CompleteCall();
    run(0.5, 0.02f);
    check("complete panel");
}

TEST_P(PhoneLayoutTest, FailPanelOnFootAndDriving) {
    startGameplay(ModeTypes::CheckPoint, 1, screen);
    run(3, 0.02f);
    UIManager_Pro::Instance->FailCall();
    run(0.5, 0.02f);
    check("fail panel");

    makeWorld();
    setUpGame();
    screen = usePhone(*world, GetParam());
    startGameplay(ModeTypes::OpenWorld, 0, screen);
    run(1, 0.02f);
    ASSERT_TRUE(GameManager::Instance->onFoot());
    check("on foot");
    GameManager::Instance->GetInCar();
    run(0.5, 0.02f);
    ASSERT_FALSE(GameManager::Instance->onFoot());
    check("driving");
}

INSTANTIATE_TEST_SUITE_P(Phones, PhoneLayoutTest, ::testing::ValuesIn(kPhones),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
