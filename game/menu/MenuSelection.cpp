// Car and character selection, buying with coins and the rewarded-video offers of the menu.
#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/controls.h"
#include "game/audio/SoundManager.h"
#include "game/core/DataHolder.h"
#include "game/menu/MenuManager.h"
#include "game/services/AdHandler.h"

namespace {

void setActive(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

// Leaves out the change notification, since these sliders only display an item's specs here.
void setSlider(const eng::Ref<eng::Slider>& s, float v) {
    if (s) s->setValueWithoutNotify(v);
}

// A stored or scene-set index past the list is shown as the nearest entry.
int clampIndex(int index, size_t size, const char* what) {
    // An empty list gives last = -1; the max keeps the clamp bounds in order and the result is 0,
    // which is still no valid index, so callers test for an empty list first. With 4 entries, 7
    // becomes 3 and -2 becomes 0.
    const int last = static_cast<int>(size) - 1;
    if (index >= 0 && index <= last) return index;
    const int clamped = std::clamp(index, 0, std::max(last, 0));
    eng::Log::warning(std::string(what) + " index " + std::to_string(index) +
                      " is outside the list; showing " + std::to_string(clamped));
    return clamped;
}

}  // namespace

bool MenuManager::owns(const std::string& key) const {
    // Only a stored 1 means owned; a missing key reads as 0 and leaves the item locked.
    return world().prefs().getInt(key, 0) == 1;
}

void MenuManager::selectionStartUp() {
    // Taken over as stored; SetCurrentPlayer below brings it into the range of the list.
    if (DataHolder::Instance) PlayerIndex = DataHolder::Instance->SelectedPlayerCharacter;
    // Entry 0 of both lists is marked owned at each start, so even a new player has a car and a
    // character to use.
    world().prefs().setInt(carKey(0), 1);
    world().prefs().setInt(characterKey(0), 1);
    // Back from a level the garage shows the car that was driven, not the first one.
    if (DataHolder* holder = DataHolder::Instance;
        holder && holder->SelectedPlayerCar > 0 && owns(carKey(holder->SelectedPlayerCar)))
        CarIndex = holder->SelectedPlayerCar;
    SetCurrentCar();
    SetCurrentPlayer();
    // From here on leaveSelections may move the indices, as both now reflect the stored choice.
    selectionShown_ = true;
}

void MenuManager::restartGarageParticles() {
    if (!GarageParticles) return;
    // Switched off first, because activating an object that is already active would change
    // nothing.
    GarageParticles->setActive(false);
    GarageParticles->setActive(true);
}

// ---- Cars

void MenuManager::SetCurrentCar() {
    if (Cars.empty()) {
        eng::Log::warning("Menu: no cars to show");
        return;
    }
    // The corrected index is written back, so the ownership key and the saved selection below
    // refer to the car on show.
    CarIndex = clampIndex(CarIndex, Cars.size(), "Car");
    const PlayerChoices& car = Cars[CarIndex];
    setSlider(Spec1Damage, car.Spec1);
    setSlider(Spec2Stability, car.Spec2);
    setSlider(Spec3FireRate, car.Spec3);
    setSlider(Spec4FireRate, car.spec4);
    if (CarPriceTxt) CarPriceTxt->text = std::to_string(car.ItemPrice);

    // All models go off first, so it does not matter which one was visible before.
    for (auto& c : Cars) setActive(c.MainItem, false);
    setActive(car.MainItem, true);

    const bool owned = owns(carKey(CarIndex));
    setActive(BuyCarBtn, !owned);
    setActive(priceBar, !owned);
    setActive(SelectCarBtn, owned);
    setActive(WatchADToUnlockCarBtn, !owned);

    // Only an owned car becomes the driven one; paging past a locked car keeps the last owned.
    if (owned) keepShownCar();
}

void MenuManager::keepShownCar() {
    // Stores CarIndex without checking ownership, so callers make sure of it first: SetCurrentCar
    // tests it, and the buy and unlock paths write the key beforehand.
    if (DataHolder* holder = DataHolder::Instance) {
        holder->SelectedPlayerCar = CarIndex;
        holder->SaveGame();
    }
}

void MenuManager::leaveSelections(Panels next) {
    DataHolder* holder = DataHolder::Instance;
    if (!holder || !selectionShown_) return;
    const bool leavingCars = carSelectionPanel && carSelectionPanel->activeSelf();
    const bool leavingDrivers = CharacterSelectionPanel && CharacterSelectionPanel->activeSelf();
    // If car 1 is owned and the player pages on to locked car 3 and leaves, SelectedPlayerCar is
    // still 1, so CarIndex returns to 1 and the garage shows that car again.
    if (leavingCars && next != Panels::CarSelectionPanel && !Cars.empty() &&
        CarIndex != holder->SelectedPlayerCar) {
        CarIndex = holder->SelectedPlayerCar;
        SetCurrentCar();
    }
    // Paging through characters does not select them, so even an owned one is put back here unless
    // SelectPlayer, a purchase or an unlock made it the choice.
    if (leavingDrivers && next != Panels::CharacterSelectionPanel && !Players.empty() &&
        PlayerIndex != holder->SelectedPlayerCharacter) {
        PlayerIndex = holder->SelectedPlayerCharacter;
        SetCurrentPlayer();
    }
}

void MenuManager::NextCar() {
    if (Cars.empty()) return;
    // Wraps around: with 3 cars, index 2 is followed by 0, and PreviousCar goes from 0 to 2.
    CarIndex = CarIndex + 1 >= static_cast<int>(Cars.size()) ? 0 : CarIndex + 1;
    SetCurrentCar();
    PlayBtnSFX();
    restartGarageParticles();
}

void MenuManager::PreviousCar() {
    if (Cars.empty()) return;
    CarIndex = CarIndex - 1 < 0 ? static_cast<int>(Cars.size()) - 1 : CarIndex - 1;
    SetCurrentCar();
    PlayBtnSFX();
    restartGarageParticles();
}

void MenuManager::BuyCar() {
    DataHolder* holder = DataHolder::Instance;
    if (!holder || Cars.empty()) return;
    const int price = Cars[clampIndex(CarIndex, Cars.size(), "Car")].ItemPrice;
    // An exact balance is enough: 1000 coins buy a car priced at 1000 and leave 0.
    if (holder->GData.Currency < price) {
        setActive(NotEnoughCoinsPanel, true);
    } else {
        world().prefs().setInt(carKey(CarIndex), 1);
        setActive(BuyCarBtn, false);
        setActive(SelectCarBtn, true);
        setActive(WatchADToUnlockCarBtn, false);
        setActive(priceImage, false);
        // Deducted before keepShownCar, so the SaveGame in there runs with the new balance already
        // in GData.
        holder->GData.Currency -= price;
        keepShownCar();
        UpdateCurrencies();
    }
    PlayBtnSFX();
}

void MenuManager::WatchVideoUnlockCar() {
    AdHandler* ads = AdsHandler.get();
    if (!ads) return;
    // The callback can arrive after the menu is gone, so it holds a Ref and tests it instead of
    // relying on a raw this.
    eng::Ref<MenuManager> self = this;
    ads->ShowRewardedVideo([self] {
        if (self) self->UnlockCarForFree();
    });
}

void MenuManager::UnlockCarForFree() {
    // The key must be written before keepShownCar below, which takes ownership for granted.
    world().prefs().setInt(carKey(CarIndex), 1);
    setActive(BuyCarBtn, false);
    setActive(SelectCarBtn, true);
    setActive(priceImage, false);
    setActive(WatchADToUnlockCarBtn, false);
    // The reward unlocks the car shown at that moment, which is now owned and driven.
    keepShownCar();
    PlayBtnSFX();
}

// ---- Characters

void MenuManager::SetCurrentPlayer() {
    if (Players.empty()) {
        eng::Log::warning("Menu: no characters to show");
        return;
    }
    PlayerIndex = clampIndex(PlayerIndex, Players.size(), "Character");
    const PlayerChoices& player = Players[PlayerIndex];
    setSlider(Spec1Speed, player.Spec1);
    setSlider(Spec2Agility, player.Spec2);
    setSlider(Spec3Aim, player.Spec3);
    if (PlayerPriceTxt) PlayerPriceTxt->text = "Buy :$" + std::to_string(player.ItemPrice);

    for (auto& p : Players) setActive(p.MainItem, false);
    setActive(player.MainItem, true);

    // Ownership only chooses the buttons here; unlike SetCurrentCar, this does not make an owned
    // item the selected one.
    const bool owned = owns(characterKey(PlayerIndex));
    setActive(BuyPlayerBtn, !owned);
    setActive(SelectPlayerBtn, owned);
    setActive(WatchADToUnlockPlayerBtn, !owned);
}

void MenuManager::NextPlayer() {
    if (Players.empty()) return;
    PlayerIndex = PlayerIndex + 1 >= static_cast<int>(Players.size()) ? 0 : PlayerIndex + 1;
    PlayBtnSFX();
    SetCurrentPlayer();
}

void MenuManager::PreviousPlayer() {
    if (Players.empty()) return;
    PlayerIndex = PlayerIndex - 1 < 0 ? static_cast<int>(Players.size()) - 1 : PlayerIndex - 1;
    PlayBtnSFX();
    SetCurrentPlayer();
}

void MenuManager::BuyPlayer() {
    DataHolder* holder = DataHolder::Instance;
    if (!holder || Players.empty()) return;
    const int price = Players[clampIndex(PlayerIndex, Players.size(), "Character")].ItemPrice;
    if (holder->GData.Currency < price) {
        setActive(NotEnoughCoinsPanel, true);
    } else {
        world().prefs().setInt(characterKey(PlayerIndex), 1);
        setActive(BuyPlayerBtn, false);
        setActive(SelectPlayerBtn, true);
        setActive(WatchADToUnlockPlayerBtn, false);
        // Selection and balance both change before SaveGame, and the coin label is refreshed last
        // so that it shows the reduced amount.
        holder->SelectedPlayerCharacter = PlayerIndex;
        holder->GData.Currency -= price;
        holder->SaveGame();
        UpdateCurrencies();
    }
    PlayBtnSFX();
}

void MenuManager::WatchVideoUnlockPlayer() {
    AdHandler* ads = AdsHandler.get();
    if (!ads) return;
    // Same guard as in WatchVideoUnlockCar; the character unlocked is the one on show when the
    // reward arrives, not when the button was pressed.
    eng::Ref<MenuManager> self = this;
    ads->ShowRewardedVideo([self] {
        if (self) self->UnlockPlayerForFree();
    });
}

void MenuManager::UnlockPlayerForFree() {
    BuyPlayerForFree();
    PlayBtnSFX();
}

// Takes no coins and selects the shown character at once, so no SelectPlayer press is needed
// afterwards.
void MenuManager::BuyPlayerForFree() {
    world().prefs().setInt(characterKey(PlayerIndex), 1);
    if (DataHolder::Instance) DataHolder::Instance->SelectedPlayerCharacter = PlayerIndex;
    setActive(BuyPlayerBtn, false);
    setActive(SelectPlayerBtn, true);
    setActive(WatchADToUnlockPlayerBtn, false);
}

void MenuManager::SelectPlayer() {
    // A locked character on show is not taken over; the earlier choice stays and only the click is
    // heard.
    if (DataHolder::Instance && owns(characterKey(PlayerIndex)))
        DataHolder::Instance->SelectedPlayerCharacter = PlayerIndex;
    PlayBtnSFX();
}

// ---- Rewarded coins

void MenuManager::ShowAd(int num) {
    // Matches the five entries of kRewardedCoins, indices 0 to 4; num 2, for example, pays 1000
    // coins.
    if (num < 0 || num > 4) return;
    AdHandler* ads = AdsHandler.get();
    if (!ads) return;
    const int amount = kRewardedCoins[num];
    eng::Ref<MenuManager> self = this;
    // The amount is captured by value because this function has usually returned by the time the
    // reward is granted.
    ads->ShowRewardedVideo([self, amount] {
        if (!self) return;
        self->RewardWithCoins(amount);
        self->RewardedVideoCoinReward();  // the coin burst by the balance
    });
}

void MenuManager::RewardWithCoins(int amount) {
    if (DataHolder::Instance) DataHolder::Instance->AddCurrency(amount);
    // Must follow AddCurrency, or the label would show the balance from before the reward.
    UpdateCurrencies();
    if (SoundManager::Instance) SoundManager::Instance->PlayCoinSFX();
}

void MenuManager::AddRewardCurrency(eng::Text* text) {
    // The amount is a fixed 500, and the caller's label goes to AddCurrency; the Coins label is
    // not refreshed here.
    if (DataHolder::Instance) DataHolder::Instance->AddCurrency(500, text);
}

void MenuManager::RewardedVideoCoinReward() {
    if (RewardedCoinParticle) RewardedCoinParticle->play();
    PlayCoinSFX();
}

void MenuManager::showrewarded() {
    // No reward callback is passed, so this menu grants nothing for the video.
    if (AdHandler* ads = AdsHandler.get()) ads->ShowRewardedVideo(nullptr);
}

void MenuManager::ShowRewardedVideo(int) {
    PlayBtnSFX();
}
