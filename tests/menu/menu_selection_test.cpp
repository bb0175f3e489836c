// Car and driver selection, buying with coins and the rewarded-video offers.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/menu/menu_fixture.h"

namespace {

using menu_test::MenuTest;
using Panels = GoToPanel::Panels;

// CarIndex and PlayerIndex say what is being looked at, while SelectedPlayerCar and
// SelectedPlayerCharacter in the holder say what is used in a level. Many of the checks below
// depend on these two moving separately.
class MenuSelectionTest : public MenuTest {
  protected:
    void openGarage() {
        openMenu();
        frame();
        click("GarageButton");
    }
    int coins() { return holder().GData.Currency; }
    // Returns the index of the visible car, or -1 if there is none. A second visible car fails the
    // calling test, so callers need not check for that themselves.
    int shownCar() {
        int shownIndex = -1;
        for (size_t i = 0; i < menu->Cars.size(); ++i)
            if (menu->Cars[i].MainItem->activeSelf()) {
                EXPECT_EQ(shownIndex, -1) << "two cars shown";
                shownIndex = static_cast<int>(i);
            }
        return shownIndex;
    }
};

TEST_F(MenuSelectionTest, AFreshInstallOwnsTheFirstCarAndDriverOnly) {
    openGarage();
    EXPECT_GE(menu->Cars.size(), 6u);
    EXPECT_GE(menu->Players.size(), 3u);
    // Ownership is stored per index: the key holds 1 for an owned item and is absent for one never
    // bought. That is why locked items are tested with hasKey and not by value.
    EXPECT_EQ(prefs().getInt("CarPrice0", 0), 1);
    EXPECT_EQ(prefs().getInt("CharacterPrice0", 0), 1);
    EXPECT_FALSE(prefs().hasKey("CarPrice1"));
    EXPECT_TRUE(shown(menu->SelectCarBtn));
    EXPECT_FALSE(shown(menu->BuyCarBtn));
    EXPECT_FALSE(shown(menu->priceBar));
    click("NextButton");
    EXPECT_TRUE(shown(menu->BuyCarBtn));
    EXPECT_TRUE(shown(menu->WatchADToUnlockCarBtn));
    EXPECT_TRUE(shown(menu->priceBar));
    EXPECT_EQ(menu->CarPriceTxt->text, std::to_string(menu->Cars[1].ItemPrice));
    EXPECT_FLOAT_EQ(menu->Spec1Damage->value(), menu->Cars[1].Spec1);
    EXPECT_FLOAT_EQ(menu->Spec4FireRate->value(), menu->Cars[1].spec4);
}

TEST_F(MenuSelectionTest, PagingWrapsBothWaysAndOnlyAnOwnedCarIsKept) {
    openGarage();
    const int last = static_cast<int>(menu->Cars.size()) - 1;
    // Going back from index 0 lands on the last car; with six cars that is index 5. Going forward
    // from there returns to 0.
    click("PreviousButton");
    EXPECT_EQ(menu->CarIndex, last);
    EXPECT_EQ(shownCar(), last);
    EXPECT_EQ(holder().SelectedPlayerCar, 0);  // not owned: the driven car stays
    click("NextButton");
    EXPECT_EQ(shownCar(), 0);
    EXPECT_EQ(holder().SelectedPlayerCar, 0);

    // The driver side wraps too; only the driver platform shows while its panel is open.
    menu->TurnOffAllPanels(Panels::CharacterSelectionPanel);
    frame();
    EXPECT_TRUE(world->find("DriverPlatform"));
    EXPECT_FALSE(world->find("CarPlatform"));
    click("PreviousButton");
    EXPECT_EQ(menu->PlayerIndex, static_cast<int>(menu->Players.size()) - 1);
    EXPECT_TRUE(menu->Players.back().MainItem->activeSelf());
    click("NextButton");
    EXPECT_EQ(menu->PlayerIndex, 0);
    // The driver price carries a prefix, while the car price is the bare number.
    EXPECT_EQ(menu->PlayerPriceTxt->text, "Buy :$" + std::to_string(menu->Players[0].ItemPrice));
}

// Paging to a car or driver the player does not own and leaving puts the last owned one back:
// the level must never park a car that was only looked at.
TEST_F(MenuSelectionTest, LeavingTheSelectionKeepsTheLastOwnedCarAndDriver) {
    openGarage();
    click("NextButton");
    click("NextButton");
    ASSERT_EQ(shownCar(), 2);
    // Leaving resets both the index and the visible model to the driven car, not just the stored
    // selection.
    click("BackButton");
    EXPECT_EQ(holder().SelectedPlayerCar, 0);
    EXPECT_EQ(menu->CarIndex, 0);
    EXPECT_EQ(shownCar(), 0);

    // Bought cars become the driven car; a later look at a locked one does not replace it.
    click("GarageButton");
    click("NextButton");
    holder().GData.Currency = menu->Cars[1].ItemPrice;
    // Buying also selects: the car becomes the driven one without a tap on the select button.
    click("BuyCarButton");
    EXPECT_EQ(holder().SelectedPlayerCar, 1);
    click("NextButton");
    click("BackButton");
    EXPECT_EQ(shownCar(), 1);
    EXPECT_EQ(holder().SelectedPlayerCar, 1);
    // The next visit to the menu (back from a level) shows the driven car.
    world->loadSceneNow(world->scenes().indexOf("garage-hub"));
    // Loading the scene again builds a new menu, so the old pointer must be replaced before it is
    // used. The holder outlives the change and still knows the driven car.
    menu = world->findObjectOfType<MenuManager>();
    frame();
    EXPECT_EQ(menu->CarIndex, 1);
    EXPECT_EQ(holder().SelectedPlayerCar, 1);

    click("DriversButton");
    click("NextButton");
    ASSERT_EQ(menu->PlayerIndex, 1);
    click("BackButton");
    EXPECT_EQ(menu->PlayerIndex, 0);
    EXPECT_TRUE(menu->Players[0].MainItem->activeSelf());
    EXPECT_FALSE(menu->Players[1].MainItem->activeSelf());
    EXPECT_EQ(holder().SelectedPlayerCharacter, 0);
}

TEST_F(MenuSelectionTest, BuyingWithExactlyThePriceLeavesNothingAndWithLessShowsThePanel) {
    openGarage();
    click("NextButton");
    const int price = menu->Cars[1].ItemPrice;
    // The refused attempt below uses one coin less than the price, which would be a negative
    // balance for a free car.
    ASSERT_GT(price, 0);

    // The two halves pin the border of the price check: price - 1 is refused without touching
    // coins or ownership, and exactly the price is accepted and leaves 0.
    holder().GData.Currency = price - 1;
    click("BuyCarButton");
    EXPECT_TRUE(shown(menu->NotEnoughCoinsPanel));
    EXPECT_EQ(coins(), price - 1);
    EXPECT_FALSE(prefs().hasKey("CarPrice1"));
    EXPECT_TRUE(shown(menu->BuyCarBtn));
    click("OkButton");
    EXPECT_FALSE(shown(menu->NotEnoughCoinsPanel));

    holder().GData.Currency = price;
    click("BuyCarButton");
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(prefs().getInt("CarPrice1", 0), 1);
    EXPECT_FALSE(shown(menu->BuyCarBtn));
    EXPECT_TRUE(shown(menu->SelectCarBtn));
    EXPECT_EQ(menu->Coins->text, "0");

    // The purchase is on disk: a restart still owns it and still has no coins.
    restart();
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(prefs().getInt("CarPrice1", 0), 1);
}

TEST_F(MenuSelectionTest, BuyingADriverUsesTheSamePriceCheck) {
    openMenu();
    frame();
    click("DriversButton");
    click("NextButton");
    const int price = menu->Players[1].ItemPrice;
    holder().GData.Currency = price - 1;
    click("BuyPlayerButton");
    EXPECT_TRUE(shown(menu->NotEnoughCoinsPanel));
    EXPECT_FALSE(prefs().hasKey("CharacterPrice1"));
    // The five spare coins show that the price is subtracted and the balance not simply cleared.
    holder().GData.Currency = price + 5;
    // The panel from the refused attempt is closed directly here, without its own button.
    menu->NotEnoughCoinsPanel->setActive(false);
    click("BuyPlayerButton");
    EXPECT_EQ(coins(), 5);
    EXPECT_EQ(prefs().getInt("CharacterPrice1", 0), 1);
    click("SelectPlayerButton");
    EXPECT_EQ(holder().SelectedPlayerCharacter, 1);
    EXPECT_TRUE(shown(menu->MainMenuPanel));
}

TEST_F(MenuSelectionTest, AVideoUnlockGoesToTheCarShownWhenTheRewardArrives) {
    openGarage();
    click("NextButton");
    click("WatchAdCarButton");
    EXPECT_FALSE(prefs().hasKey("CarPrice1"));  // nothing before the reward
    // The player pages from car 1 to car 2 while the reward is still pending. The unlock reads the
    // index when the reward arrives, so car 2 is granted and car 1 stays locked.
    click("NextButton");
    ads->grant();
    EXPECT_FALSE(prefs().hasKey("CarPrice1"));
    EXPECT_EQ(prefs().getInt("CarPrice2", 0), 1);
    EXPECT_EQ(coins(), 0);
}

TEST_F(MenuSelectionTest, RewardedCoinsArePaidOnlyForAKnownOfferAndOnlyOnTheReward) {
    openMenu();
    frame();
    // Offer 5 is not in the list, so the request must end before any video is asked for.
    menu->ShowAd(5);
    EXPECT_EQ(ads->shown, 0);

    click("StoreButton");
    click("WatchVideoTab");
    EXPECT_TRUE(shown(menu->watchvideoPanel));
    EXPECT_FALSE(shown(menu->cashpanel));
    EXPECT_TRUE(menu->storeHighlighter[1]->activeSelf());
    EXPECT_FALSE(menu->storeHighlighter[0]->activeSelf());

    // Offer 3 is worth 2000 coins. Showing the video only raises the counter; the balance and its
    // text change when grant() runs the stored callback.
    menu->ShowAd(3);
    EXPECT_EQ(ads->shown, 1);
    EXPECT_EQ(coins(), 0);
    ads->grant();
    EXPECT_EQ(coins(), 2000);
    EXPECT_EQ(menu->Coins->text, "2000");

    // A video that is not completed pays nothing.
    menu->ShowAd(4);
    // Dropping the callback stands for a video that was closed early: the reward never runs.
    ads->pending = nullptr;
    EXPECT_EQ(coins(), 2000);
}

TEST_F(MenuSelectionTest, WithoutAnyAdTheNoticeShowsAndNothingIsPaid) {
    // No ad handler is created here, so the fixture's ads pointer stays null and must not be used
    // in this test.
    openMenu(false);
    frame();
    menu->ShowAd(0);
    EXPECT_TRUE(world->find("NoAd"));
    EXPECT_EQ(coins(), 0);
}

TEST_F(MenuSelectionTest, AStoredIndexPastTheListIsShownAsTheLastEntry) {
    openMenu();
    // The index is set after the scene is loaded but before its first frame, so the menu's first
    // update has to cope with it. With six cars, 99 is brought down to 5.
    menu->CarIndex = 99;
    // The capture has to exist before the frame runs, because the message is written during that
    // frame.
    eng::LogCapture log;
    frame();
    EXPECT_EQ(menu->CarIndex, static_cast<int>(menu->Cars.size()) - 1);
    EXPECT_EQ(shownCar(), menu->CarIndex);
    EXPECT_TRUE(log.contains("outside the list"));
}

}  // namespace
