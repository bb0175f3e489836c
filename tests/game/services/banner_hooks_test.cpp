/*
 * Checks that two panel components swap banners when their panel is switched on and off, with
 * FakeAdHandler recording the calls. toggleTwice() puts the hook through two on/off cycles and the
 * result is compared with kTwice. The tests hand the handler over through a MenuManager or a
 * GameManager; without either, no call is expected.
 */
#include <gtest/gtest.h>

#include "game/gameplay/GameManager.h"
#include "game/menu/MenuManager.h"
#include "game/services/ADSCALL.h"
#include "tests/game/services/fake_ad_handler.h"
#include "tests/support/fixture.h"

namespace {

class BannerHooksTest : public testing_support::WorldTest {
  protected:
    FakeAdHandler* fake() {
        if (!fake_) fake_ = world->createObject("Ads")->addComponent<FakeAdHandler>();
        return fake_;
    }
    // Toggles the panel twice and returns the banner calls it caused.
    template <class Hook>
    std::vector<std::string> toggleTwice() {
        auto* panel = world->createObject("Panel");
        // Switched off before the hook is added, so the first setActive(true) in the loop is a
        // real change of state.
        panel->setActive(false);
        panel->addComponent<Hook>();
        // Drops earlier records, so the result holds just the calls of the two cycles.
        fake()->calls.clear();
        for (int i = 0; i < 2; ++i) {
            panel->setActive(true);
            panel->setActive(false);
        }
        return fake()->calls;
    }
    FakeAdHandler* fake_ = nullptr;
};

// One cycle is four calls: showing the panel brings the medium banner and hides the left one,
// hiding the panel does the reverse.
const std::vector<std::string> kTwice{"ShowMediumBannerAd", "HideLeftBanner",     "HideMediunBanner",
                                      "ShowLeftBannerAd",   "ShowMediumBannerAd", "HideLeftBanner",
                                      "HideMediunBanner",   "ShowLeftBannerAd"};

TEST_F(BannerHooksTest, MenuPanelShowsTheMediumBannerWhileVisible) {
    auto* menu = world->createObject("Menu")->addComponent<MenuManager>();
    menu->AdsHandler = fake();
    EXPECT_EQ(toggleTwice<ADSCALL>(), kTwice);
}

TEST_F(BannerHooksTest, GameplayPanelShowsTheMediumBannerWhileVisible) {
    auto* game = world->createObject("Game")->addComponent<GameManager>();
    game->AdsHandler = fake();
    EXPECT_EQ(toggleTwice<adscallGameplay>(), kTwice);
}

TEST_F(BannerHooksTest, HooksDoNothingOutsideTheirScene) {
    // The handler exists, but no manager refers to it.
    fake();
    EXPECT_TRUE(toggleTwice<ADSCALL>().empty());
    EXPECT_TRUE(toggleTwice<adscallGameplay>().empty());
}

}  // namespace
