// The small banners in the top corners on two phones' screens: the gameplay HUD (pause, level,
// coins, the minimap and every other control or caption) is laid out below them, on foot and
// driving, and takes the whole screen again when they are hidden.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gameplay/GameManager.h"
#include "game/services/AdHandler.h"
#include "tests/phone/phone_fixture.h"
#include "tests/phone/phone_screen.h"

namespace {

using namespace phone_test;

class PhoneBannersTest : public GameWorldTest, public ::testing::WithParamInterface<Phone> {
  protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        sdk::Services::of(*world).settings().fillRate = 1;
        screen = usePhone(*world, GetParam());
    }
    std::vector<eng::Rect> banners() {
        std::vector<eng::Rect> out;
        for (auto* rt : world->findObjectsOfType<eng::RectTransform>())
            if (rt->gameObject().name == "Banner" && rt->gameObject().parent() &&
                rt->gameObject().parent()->name == "Banner ad")
                out.push_back(rt->screenRect(screen));
        return out;
    }
    // Every control and caption of the HUD that a shown banner covers.
    std::vector<std::string> covered() {
        std::vector<std::string> out;
        const auto shown = banners();
        for (auto* rt : world->findObjectsOfType<eng::RectTransform>()) {
            const eng::GameObject& o = rt->gameObject();
            bool inHud = false;
            for (const eng::GameObject* p = &o; p; p = p->parent()) inHud |= p->name == "GameplayHUD";
            auto* text = o.getComponent<eng::Text>();
            const bool drawn =
                eng::isTouchControl(o) || (text && !text->text.empty()) || o.name == "MiniMapFrame";
            if (!inHud || !drawn || o.getComponent<eng::Canvas>()) continue;
            const eng::Rect r = rt->screenRect(screen);
            for (const eng::Rect& b : shown)
                if (r.x < b.x + b.width && b.x < r.x + r.width && r.y < b.y + b.height &&
                    b.y < r.y + r.height)
                    out.push_back(o.name);
        }
        return out;
    }
    eng::Vec2 screen;
};

TEST_P(PhoneBannersTest, TheHudLiesBelowTheTopBanners) {
    // Through the boot, which starts the ad services, into the open world.
    world->loadSceneNow(world->scenes().indexOf("Boot"));
    for (int i = 0; i < 500 && world->activeSceneName() != "garage-hub"; ++i) frame(0.02f);
    startGameplay(ModeTypes::OpenWorld, 0, screen);
    run(2, 0.02f);  // the banners load and show
    ASSERT_EQ(banners().size(), 2u) << "both small banners show in the open world";
    for (auto& name : covered()) ADD_FAILURE() << "on foot: a banner covers " << name;
    auto* pause = world->find("Pause");
    ASSERT_NE(pause, nullptr);
    const float pauseTop = pause->getComponent<eng::RectTransform>()->screenRect(screen).y;
    GameManager::Instance->GetInCar();
    run(2.5, 0.02f);
    ASSERT_FALSE(GameManager::Instance->onFoot());
    for (auto& name : covered()) ADD_FAILURE() << "driving: a banner covers " << name;

    // Hidden banners give the room back.
    AdHandler* ads = world->findObjectOfType<AdHandler>();
    ASSERT_NE(ads, nullptr);
    ads->HideLeftBanner();
    ads->HideRightBanner();
    run(0.1, 0.02f);
    EXPECT_GT(pause->getComponent<eng::RectTransform>()->screenRect(screen).y, pauseTop + 20)
        << "the HUD stays low without banners";
}

TEST_P(PhoneBannersTest, TheMenusTopBarIsClearOfTheBannersAndTheModeCards) {
    world->loadSceneNow(world->scenes().indexOf("Boot"));
    for (int i = 0; i < 500 && world->activeSceneName() != "garage-hub"; ++i) frame(0.02f);
    ASSERT_EQ(world->activeSceneName(), "garage-hub");
    run(1.5, 0.02f);  // the banners load and show
    ASSERT_EQ(banners().size(), 2u);
    for (const eng::Rect& b : banners()) {
        // As large as the ad service makes them (320 x 50 at two reference units each), not
        // grown like the game's buttons.
        auto* canvas = world->find("Banner ad")->getComponent<eng::Canvas>();
        EXPECT_NEAR(b.height, 100 * canvas->scaleFactor(screen), 1.0f);
    }
    for (const char* popup : {"SaveButton", "BackButton"})
        if (world->find(popup)) tap(*world, popup);
    std::string why;
    ASSERT_TRUE(tap(*world, "PlayButton", 7, &why)) << why;
    run(0.3, 0.02f);
    auto rectOf = [&](const eng::GameObject* o) {
        return o->getComponent<eng::RectTransform>()->screenRect(screen);
    };
    auto* panel = world->find("ModeSelectionPanel");
    ASSERT_NE(panel, nullptr);
    auto* bar = panel->transform().find("TopBar");
    ASSERT_NE(bar, nullptr);
    const eng::Rect top = rectOf(&bar->gameObject());
    for (const eng::Rect& b : banners())
        EXPECT_LE(top.y + top.height, b.y + 1.0f) << "a banner covers the top bar";
    for (auto* card : panel->children()) {
        if (card->name.rfind("Mode", 0) != 0) continue;
        EXPECT_LE(rectOf(card).y + rectOf(card).height, top.y + 1.0f)
            << card->name << " runs into the top bar";
    }
    EXPECT_TRUE(tap(*world, "BackButton", 7, &why)) << "BACK cannot be pressed: " << why;
}

// A first run opens the day's reward over the menu: its title and close button stay below the
// banners and on the screen (the window grew past the room under them on a phone).
TEST_P(PhoneBannersTest, TheDailyRewardsTitleAndCloseButtonAreClearOfTheBanners) {
    world->loadSceneNow(world->scenes().indexOf("Boot"));
    for (int i = 0; i < 500 && world->activeSceneName() != "garage-hub"; ++i) frame(0.02f);
    ASSERT_EQ(world->activeSceneName(), "garage-hub");
    run(1.5, 0.02f);  // the banners load and show
    ASSERT_EQ(banners().size(), 2u);
    if (world->find("SaveButton")) tap(*world, "SaveButton");
    run(0.3, 0.02f);
    auto* panel = world->find("DailyRewardPanel");
    ASSERT_TRUE(panel && panel->activeInHierarchy()) << "a first run shows the day's reward";
    eng::Transform* window = panel->transform().find("Window");
    ASSERT_NE(window, nullptr);
    for (const char* part : {"TitleBand", "BackButton"}) {
        eng::Transform* t = window->find(part);
        ASSERT_NE(t, nullptr) << part;
        if (!t->gameObject().activeInHierarchy()) continue;
        const eng::Rect r = t->gameObject().getComponent<eng::RectTransform>()->screenRect(screen);
        EXPECT_LE(r.y + r.height, screen.y + 1.0f) << part << " runs off the top of the screen";
        for (const eng::Rect& b : banners())
            if (r.x < b.x + b.width && b.x < r.x + r.width) {
                EXPECT_LE(r.y + r.height, b.y + 1.0f) << "a banner covers the reward's " << part;
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, PhoneBannersTest, ::testing::ValuesIn(kPhones),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
