// The menu's links, name, store offers and ad hooks as a player meets them in the real scene.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/controls.h"
#include "tests/menu/menu_fixture.h"

namespace {

using menu_test::MenuTest;

class MenuHooksTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        world->prefs().setInt("Profile", 1);  // no name popup in the way
    }
};

// Without a browser (here: none at all) each link says so on screen and in the log, briefly.
TEST_F(MenuHooksTest, LinksThatCannotOpenShowANoticeAndALogLine) {
    openMenu();
    frame();
    click("BackButton");  // the day's reward
    struct Case {
        const char* button;
        const char* what;
    };
    for (Case c : {Case{"MoreGamesButton", "store page"}, Case{"RateUsButton", "store page"},
                   Case{"PrivacyButton", "privacy policy"}}) {
        SCOPED_TRACE(c.button);
        eng::LogCapture log;
        click(c.button);
        ASSERT_TRUE(shown(menu->NoticePanel));
        EXPECT_EQ(menu->NoticeText->text, std::string("The ") + c.what + " cannot be opened on this device.");
        EXPECT_TRUE(log.contains(std::string("Menu: the ") + c.what + " cannot be opened on this device"));
        run(MenuManager::kNoticeSeconds + 0.1);
        EXPECT_FALSE(shown(menu->NoticePanel));
    }
    // With a browser the page opens and no notice shows.
    world->app().urlOpener = [](const std::string&) { return true; };
    click("PrivacyButton");
    EXPECT_FALSE(shown(menu->NoticePanel));
}

TEST_F(MenuHooksTest, TheTypedNameIsShownAgainAtTheNextStart) {
    world->prefs().setInt("Profile", 0);
    openMenu();
    frame();
    auto* field = object("NameField")->getComponent<eng::InputField>();
    field->setText("Rosa");
    click("SaveButton");
    EXPECT_EQ(menu->profilerText->text, "Rosa");
    restart();
    EXPECT_EQ(menu->profilerText->text, "Rosa");
    EXPECT_FALSE(shown(menu->ProfilePanel));  // asked once
}

TEST_F(MenuHooksTest, StoreOffersPayAfterTheVideoWithTheCoinBurst) {
    openMenu();
    frame();
    click("BackButton");
    click("StoreButton");
    eng::GameObject* loading = object("StoreLoading");
    EXPECT_TRUE(shown(loading));  // the self-hiding cover of the store
    run(1.1);
    EXPECT_FALSE(shown(loading));
    menu->watchVideoButtonclick();
    auto* watch = object("Offer1")->transform().find("Watch")->gameObject().getComponent<eng::Button>();
    const int before = holder().GData.Currency;
    const int bursts = menu->RewardedCoinParticle->playCount();
    watch->click();
    EXPECT_EQ(holder().GData.Currency, before);  // nothing before the video's reward
    EXPECT_EQ(menu->RewardedCoinParticle->playCount(), bursts);
    ads->grant();
    EXPECT_EQ(holder().GData.Currency, before + 500);
    EXPECT_EQ(menu->RewardedCoinParticle->playCount(), bursts + 1);
}

TEST_F(MenuHooksTest, CrossPromotionAndTheExitPanelBanner) {
    openMenu();
    frame();
    click("BackButton");
    click("CrossPromoButton");
    eng::GameObject* promo = object("CrossPromoPanel");
    EXPECT_TRUE(shown(promo));
    click("PromoCloseButton");
    EXPECT_FALSE(shown(promo));
    // The exit question carries the medium banner while it is up.
    const int banners = ads->mediumShown;
    click("ExitButton");
    EXPECT_TRUE(shown(menu->ExitPanel));
    EXPECT_EQ(ads->mediumShown, banners + 1);
    click("NoButton");
    EXPECT_EQ(ads->mediumHidden, 1);
}

}  // namespace
