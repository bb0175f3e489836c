// Car and driver selection: the paging arrows around the turning model, the name, the
// stat bars, the price and the buy, select and watch-video buttons.
#include "engine/core/world.h"
#include "engine/ui/controls.h"
#include "game/menu/GoToPanel.h"
#include "game/menu/MenuManager.h"
#include "scenes/menu/menu_data.h"
#include "scenes/menu/menu_helpers.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/menu/menu_ui.h"

namespace scenes::menu {
namespace pal = palette;
using Panels = GoToPanel::Panels;

namespace {

// Holds a Ref and tests it on each press, so the button does nothing once the reference is empty.
Action goTo(MenuManager* m, Panels p) {
    eng::Ref<MenuManager> ref = m;
    return [ref, p] {
        if (ref) ref->TurnOffAllPanels(p);
    };
}

// Bars are in stat order. The panel builders index them without a size check, so barCount must
// cover the highest index used: 4 for bars[3].
struct InfoCard {
    eng::GameObject* card;
    std::vector<eng::Slider*> bars;
};

// Builds the card shared by both panels. The cars flag decides whether the name follows CarIndex
// or PlayerIndex, so names must be in the same order as that index. The first name stands until
// SelectionCaption first updates.
InfoCard infoCard(eng::World& w, eng::GameObject* panel, const std::vector<std::string>& names, bool cars,
                  const std::vector<std::string>& captions, size_t barCount) {
    eng::Image* card = plate(w, panel, "InfoCard", anchor::kLeft, {350, -30}, {580, 660}, pal::kPanel, 36);
    eng::GameObject* o = &card->gameObject();
    eng::Text* name = label(w, o, "Name", names.empty() ? "" : names[0], anchor::kTop, {0, -70}, {520, 90},
                            58, pal::kGold, true);
    auto* caption = name->gameObject().addComponent<SelectionCaption>();
    caption->cars = cars;
    caption->names = names;
    InfoCard out{o, {}};
    for (size_t i = 0; i < barCount; ++i) {
        // With three captions and four bars, the last one reads "STAT 4".
        const std::string cap = i < captions.size() ? captions[i] : "STAT " + std::to_string(i + 1);
        // Bars step down by 100, from -150 to -450 for the fourth. The cast keeps the sum in
        // floats; in unsigned size_t it would wrap below zero.
        out.bars.push_back(statBar(w, o, "Stat" + std::to_string(i + 1), cap,
                                   {40, -150 - 100 * static_cast<float>(i)}, 500));
    }
    return out;
}

// One layout for both panels: each action is moved into its button, and stepping through the list
// is left to the action.
void arrows(eng::World& w, eng::GameObject* panel, Action previous, Action next) {
    button(w, panel, "PreviousButton", "\u2190", anchor::kLeft, {760, 0}, {130, 130}, pal::kCardLight,
           std::move(previous), 80);
    button(w, panel, "NextButton", "\u2192", anchor::kRight, {-110, 0}, {130, 130}, pal::kCardLight,
           std::move(next), 80);
}

}  // namespace

// Creates the widgets and stores pointers to them in MenuManager, whose methods the buttons call.
// The panel itself keeps no state.
void buildCarPanel(MenuContext& c) {
    auto& w = c.world;
    MenuManager* m = c.menu;
    eng::GameObject* panel = fill(w, c.canvas, "CarSelectionPanel");
    m->carSelectionPanel = panel;
    topBar(w, panel, c.data.text("carTitle", "GARAGE"), goTo(m, Panels::MainMenuPanel));

    std::vector<std::string> names;
    for (auto& car : c.data.cars) names.push_back(car.name);
    InfoCard info = infoCard(w, panel, names, true, c.data.carSpecCaptions, 4);
    // The order counts here, not the field names: bars[0] carries the first caption, "TOP SPEED"
    // by default, so Spec1Damage is the top speed bar.
    m->Spec1Damage = info.bars[0];
    m->Spec2Stability = info.bars[1];
    m->Spec3FireRate = info.bars[2];
    m->Spec4FireRate = info.bars[3];

    // The price of a car not owned yet.
    eng::Image* price = plate(w, info.card, "PriceBar", anchor::kBottom, {0, 70}, {420, 90}, pal::kBar, 45);
    plate(w, &price->gameObject(), "Coin", anchor::kLeft, {50, 0}, {64, 64}, pal::kGold, 32);
    // Shares the coin's anchor, offset and size so the sign lies on it; move both together.
    label(w, &price->gameObject(), "CoinSign", "$", anchor::kLeft, {50, 0}, {64, 64}, 40,
          {0.55f, 0.36f, 0.03f, 1}, true);
    m->CarPriceTxt = label(w, &price->gameObject(), "CarPrice", "0", anchor::kCenter, {30, 0}, {300, 80}, 50,
                           pal::kGold, true);
    // Both fields point to the same object, so hiding either one hides the whole bar with its coin
    // and price.
    m->priceBar = &price->gameObject();
    m->priceImage = &price->gameObject();

    arrows(w, panel, bind(m, &MenuManager::PreviousCar), bind(m, &MenuManager::NextCar));

    eng::GameObject* burst = node(w, panel, "GarageParticles", anchor::kCenter, {340, -40}, {300, 300});
    burst->addComponent<eng::ParticleImage>()->particles = 26;
    // Starts the burst whenever the object becomes active, so switching GarageParticles on is
    // enough to fire it.
    burst->addComponent<PlayOnEnable>();
    m->GarageParticles = burst;

    // BUY and FREE sit 190 to either side of this point, 380 apart and 340 wide, which leaves a
    // gap of 40. SELECT is centred on it and overlaps both, so it should not be visible together
    // with them.
    const eng::Vec2 where{340, 90};
    m->BuyCarBtn = &button(w, panel, "BuyCarButton", "BUY", anchor::kBottom, {where.x - 190, where.y},
                           {340, 120}, pal::kGreen, bind(m, &MenuManager::BuyCar), 52)
                        ->gameObject();
    m->WatchADToUnlockCarBtn =
        &button(w, panel, "WatchAdCarButton", "\u25B6 FREE", anchor::kBottom, {where.x + 190, where.y},
                {340, 120}, pal::kPurple, bind(m, &MenuManager::WatchVideoUnlockCar), 48)
             ->gameObject();
    // This only moves on to mode selection; unlike the driver's SELECT, it calls no selection
    // method first.
    m->SelectCarBtn = &button(w, panel, "SelectCarButton", "SELECT", anchor::kBottom, where, {420, 130},
                              pal::kOrange, goTo(m, Panels::ModeSelectionPanel), 56)
                           ->gameObject();
}

// Follows the car panel's pattern with three bars and no price bar, since the price is part of the
// buy button's label.
void buildCharacterPanel(MenuContext& c) {
    auto& w = c.world;
    MenuManager* m = c.menu;
    eng::GameObject* panel = fill(w, c.canvas, "CharacterSelectionPanel");
    m->CharacterSelectionPanel = panel;
    topBar(w, panel, c.data.text("characterTitle", "DRIVERS"), goTo(m, Panels::MainMenuPanel));

    std::vector<std::string> names;
    for (auto& p : c.data.characters) names.push_back(p.name);
    InfoCard info = infoCard(w, panel, names, false, c.data.characterSpecCaptions, 3);
    // Matched by position again: with the default captions, Spec3Aim is the "STAMINA" bar.
    m->Spec1Speed = info.bars[0];
    m->Spec2Agility = info.bars[1];
    m->Spec3Aim = info.bars[2];

    arrows(w, panel, bind(m, &MenuManager::PreviousPlayer), bind(m, &MenuManager::NextPlayer));

    const eng::Vec2 where{340, 90};
    // Created with an empty caption because the label added next takes its place, giving
    // PlayerPriceTxt a text that can be rewritten. At 380 wide it needs the offset of 200 to keep
    // the gap of 40 to FREE.
    eng::Button* buy = button(w, panel, "BuyPlayerButton", "", anchor::kBottom, {where.x - 200, where.y},
                              {380, 120}, pal::kGreen, bind(m, &MenuManager::BuyPlayer), 44);
    m->PlayerPriceTxt = label(w, &buy->gameObject(), "Label", "Buy :$0", anchor::kCenter, {0, 0}, {360, 110},
                              44, pal::kText, true);
    m->BuyPlayerBtn = &buy->gameObject();
    m->WatchADToUnlockPlayerBtn =
        &button(w, panel, "WatchAdPlayerButton", "\u25B6 FREE", anchor::kBottom, {where.x + 200, where.y},
                {340, 120}, pal::kPurple, bind(m, &MenuManager::WatchVideoUnlockPlayer), 48)
             ->gameObject();
    eng::Ref<MenuManager> menu = m;
    // Unlike the other buttons here, this one makes two calls in order: the driver is selected
    // first, then the main menu opens.
    m->SelectPlayerBtn =
        &button(
             w, panel, "SelectPlayerButton", "SELECT", anchor::kBottom, where, {420, 130}, pal::kOrange,
             [menu] {
                 if (!menu) return;
                 menu->SelectPlayer();
                 menu->TurnOffAllPanels(Panels::MainMenuPanel);
             },
             56)
             ->gameObject();
}

}  // namespace scenes::menu
