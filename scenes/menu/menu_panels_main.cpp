// The main menu, the coin bar and the small popups: exit, not enough coins, profile, loading.
#include "engine/core/tween.h"
#include "engine/core/world.h"
#include "engine/ui/controls.h"
#include "game/effects/InputEffects.h"
#include "game/menu/GoToPanel.h"
#include "game/menu/MenuManager.h"
#include "game/menu/RewardSystem.h"
#include "game/services/ADSCALL.h"
#include "game/services/CrossPromotion.h"
#include "scenes/menu/menu_data.h"
#include "scenes/menu/menu_helpers.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/menu/menu_ui.h"

namespace scenes::menu {
namespace pal = palette;
using Panels = GoToPanel::Panels;

// Declared ahead because buildMainMenuPanel calls it before its definition further down.
void buildCrossPromotion(MenuContext& c, eng::GameObject* panel);

namespace {

// A button that switches panels through its own GoToPanel, as every panel button does.
eng::Button* panelButton(MenuContext& c, eng::GameObject* parent, const std::string& name,
                         const std::string& text, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size,
                         eng::Color color, Panels next, float fontSize = 44) {
    // The button gets no click action of its own, as the target panel is stored in the GoToPanel
    // component added next. Callers get the button back so they can hang more on it, as the daily
    // reward button does.
    eng::Button* b = button(c.world, parent, name, text, anchor, pos, size, color, nullptr, fontSize);
    b->gameObject().addComponent<GoToPanel>()->NextPanel = next;
    return b;
}

}  // namespace

// The bar hangs on the canvas rather than on a panel, so hiding a panel object does not take the
// coin count with it.
void buildCoinBar(MenuContext& c) {
    eng::Image* bar =
        plate(c.world, c.canvas, "CoinBar", anchor::kTopRight, {-230, -70}, {380, 96}, pal::kBar, 48);
    plate(c.world, &bar->gameObject(), "CoinIcon", anchor::kLeft, {52, 0}, {68, 68}, pal::kGold, 34);
    label(c.world, &bar->gameObject(), "CoinSign", "$", anchor::kLeft, {52, 0}, {68, 68}, 44,
          {0.55f, 0.38f, 0.05f, 1}, true);
    eng::Text* coins = label(c.world, &bar->gameObject(), "Coins", "0", anchor::kCenter, {-40, 0}, {200, 90},
                             50, pal::kGold, true);
    // Right alignment pins the last digit beside the plus button, so a longer amount grows
    // leftwards towards the coin.
    coins->alignment = eng::TextAlign::Right;
    c.menu->Coins = coins;
    // The burst is placed exactly over the coin icon. It is only set up here and handed to the
    // menu; nothing in this function plays it.
    auto* burst = node(c.world, &bar->gameObject(), "RewardedCoinParticle", anchor::kLeft, {52, 0}, {68, 68})
                      ->addComponent<eng::ParticleImage>();
    burst->particles = 30;
    c.menu->RewardedCoinParticle = burst;
    // The "+" opens the free-coin offers of the store.
    eng::Ref<MenuManager> menu = c.menu;
    button(
        c.world, &bar->gameObject(), "AddCoins", "+", anchor::kRight, {-50, 0}, {80, 80}, pal::kGreen,
        [menu] {
            if (!menu) return;
            // The panel switch comes first, so the store is already the chosen panel when its
            // free-coin offers are asked for. The GET COINS button of the not-enough-coins popup
            // runs the same pair of calls; keep the two alike.
            menu->TurnOffAllPanels(Panels::StorePanel);
            menu->watchVideoButtonclick();
        },
        54);
}

// Both c.menu and c.reward must be set before this runs, as it stores the panel, the profile name
// and the reward timer in them. Buttons that only change panels use panelButton, while those that
// call the manager use button with a bound method.
void buildMainMenuPanel(MenuContext& c) {
    auto& w = c.world;
    eng::GameObject* panel = fill(w, c.canvas, "MainMenuPanel");
    c.menu->MainMenuPanel = panel;

    // Title; tapping it six times shows the frame-rate readout (a tester's gesture).
    eng::Text* title = label(w, panel, "GameTitle", c.data.text("title", "SIDESTREET"), anchor::kTopLeft,
                             {380, -230}, {680, 120}, 96, pal::kText, true);
    title->alignment = eng::TextAlign::Left;
    // The button component goes straight on the text object, since the title needs no plate. Each
    // tap calls TurnOnFPS; no count of taps is kept here.
    title->gameObject().addComponent<eng::Button>()->onClick.addListener(
        bind(c.menu, &MenuManager::TurnOnFPS));
    label(w, panel, "Subtitle", c.data.text("subtitle", "CITY DRIVING"), anchor::kTopLeft, {380, -310},
          {680, 60}, 40, pal::kOrange, true)
        ->alignment = eng::TextAlign::Left;

    // Profile card.
    eng::Image* profile =
        plate(w, panel, "ProfileCard", anchor::kTopLeft, {250, -70}, {440, 100}, pal::kBar, 50);
    plate(w, &profile->gameObject(), "Avatar", anchor::kLeft, {52, 0}, {80, 80}, pal::kBlue, 40);
    label(w, &profile->gameObject(), "AvatarLetter", "\u2605", anchor::kLeft, {52, 0}, {80, 80}, 44,
          pal::kText, true);
    eng::Text* name = label(w, &profile->gameObject(), "ProfileName", c.data.text("defaultName", "Player"),
                            anchor::kLeft, {210, 0}, {220, 80}, 40, pal::kText, true);
    name->alignment = eng::TextAlign::Left;
    // The default name shows until the menu writes another one through this handle.
    c.menu->profilerText = name;
    button(w, &profile->gameObject(), "EditProfile", "EDIT", anchor::kRight, {-60, 0}, {100, 70},
           pal::kCardLight, bind(c.menu, &MenuManager::ProfileButton), 28);

    // Round side buttons on the right, spaced to stay under the coin bar when a phone grows
    // them to finger size.
    const float sideX = -110;
    // The five side buttons are 84 high and step down by 88, from 205 to -147, which leaves a gap
    // of 4 between neighbours. A button added or resized here has to keep that step or they
    // overlap.
    panelButton(c, panel, "SettingsButton", c.data.text("settings", "SETTINGS"), anchor::kRight, {sideX, 205},
                {200, 84}, pal::kCardLight, Panels::SettingsPanel, 30);
    button(w, panel, "MoreGamesButton", c.data.text("moreGames", "MORE GAMES"), anchor::kRight, {sideX, 117},
           {200, 84}, pal::kCardLight, bind(c.menu, &MenuManager::MoreGames), 28);
    button(w, panel, "RateUsButton", c.data.text("rateUs", "RATE US"), anchor::kRight, {sideX, 29}, {200, 84},
           pal::kCardLight, bind(c.menu, &MenuManager::RateUs), 30);
    button(w, panel, "PrivacyButton", c.data.text("privacy", "PRIVACY"), anchor::kRight, {sideX, -59},
           {200, 84}, pal::kCardLight, bind(c.menu, &MenuManager::privacyPolicy), 30);
    panelButton(c, panel, "ExitButton", c.data.text("exit", "EXIT"), anchor::kRight, {sideX, -147}, {200, 84},
                pal::kRed, Panels::ExitPanel, 30);
    // The promotion popup is added to the canvas after this panel, so it lies above the whole main
    // menu, including the dock added to the panel below.
    buildCrossPromotion(c, panel);

    // The bottom row: garage, drivers, store, daily reward and the big play button.
    eng::Image* dock = plate(w, panel, "Dock", anchor::kBottom, {0, 110}, {1840, 190}, pal::kBar, 40);
    eng::GameObject* d = &dock->gameObject();
    // The slot at x 1025 holds the garage's CUSTOMISE entry (garage_panel.cpp).
    panelButton(c, d, "GarageButton", c.data.text("garage", "GARAGE"), anchor::kLeft, {155, 0}, {270, 140},
                pal::kBlue, Panels::CarSelectionPanel, 44);
    panelButton(c, d, "DriversButton", c.data.text("characters", "DRIVERS"), anchor::kLeft, {445, 0},
                {270, 140}, pal::kPurple, Panels::CharacterSelectionPanel, 44);
    panelButton(c, d, "StoreButton", c.data.text("store", "STORE"), anchor::kLeft, {735, 0}, {270, 140},
                pal::kGreen, Panels::StorePanel, 44);
    // The button's own text stays empty because it carries two separate lines, the caption above
    // the middle and the countdown below it.
    eng::Button* daily = panelButton(c, d, "DailyRewardButton", "", anchor::kLeft, {1330, 0}, {300, 140},
                                     pal::kCard, Panels::DailyRewardPanel);
    eng::Text* dailyLabel =
        label(w, &daily->gameObject(), "Label", c.data.text("dailyReward", "DAILY REWARD"), anchor::kCenter,
              {0, 22}, {290, 60}, 34, pal::kGold, true);
    // The caption pulses to draw a new player to the reward; the first tap on it stops the pulse.
    auto* pulse = dailyLabel->gameObject().addComponent<eng::ScaleTween>();
    pulse->duration = 0.6f;
    // The pulse has no end of its own: it swells to 1.1 in 0.6 seconds, returns in the same time
    // and repeats until it is stopped.
    pulse->loops = -1;
    pulse->yoyo = true;
    pulse->ignoreTimeScale = true;
    pulse->to = {1.1f, 1.1f, 1.1f};
    pulse->play();
    // The stopper sits on the caption beside the tween, while the tap lands on the button around
    // it, so a listener has to pass the tap on. It is added to the panel switch and does not
    // replace it.
    eng::Ref<stop_clicked> stopper = dailyLabel->gameObject().addComponent<stop_clicked>();
    daily->onClick.addListener([stopper] {
        if (stopper) stopper->stop_click();
    });
    // Empty at first; the reward system gets the text here so that it can write the countdown on
    // the main menu as well as in the calendar.
    c.reward->timeronMainMenu = label(w, &daily->gameObject(), "Timer", "", anchor::kCenter, {0, -30},
                                      {290, 50}, 32, pal::kMuted, true);
    panelButton(c, d, "PlayButton", c.data.text("play", "PLAY"), anchor::kRight, {-180, 0}, {320, 160},
                pal::kOrange, Panels::ModeSelectionPanel, 72);
}

// A button on the main menu that opens the promotion of the maker's other game.
void buildCrossPromotion(MenuContext& c, eng::GameObject* panel) {
    auto& w = c.world;
    auto promo = modalPanel(w, c.canvas, "CrossPromoPanel", {1000, 560},
                            c.data.text("promoTitle", "SIDESTREET RALLY"));
    label(w, promo.window, "Message",
          c.data.text("promoMessage", "Our rally game: dirt tracks, jumps and a garage of classic cars."),
          anchor::kCenter, {0, 40}, {860, 160}, 40, pal::kMuted);
    // The close action keeps a reference to the popup's root because the local promo is gone by
    // the time of the tap. Closing only hides the popup, so the main menu beneath stays as it was.
    eng::Ref<eng::GameObject> promoRef = promo.root;
    button(
        w, promo.window, "PromoCloseButton", "CLOSE", anchor::kBottom, {0, 110}, {340, 120}, pal::kGrey,
        [promoRef] {
            if (promoRef) promoRef->setActive(false);
        },
        44);
    promo.root->setActive(false);
    // Under the title, clear of the side column and the dock.
    eng::Button* b = button(w, panel, "CrossPromoButton", c.data.text("newGame", "NEW GAME"),
                            anchor::kTopLeft, {150, -400}, {200, 84}, pal::kPurple, {}, 28);
    // The button is made with an empty action because CrossPromotion is attached to the button's
    // own object, which must exist first. The click listener follows once there is a component to
    // call.
    auto* cross = b->gameObject().addComponent<CrossPromotion>();
    // The list holds a single entry, the popup built above, and the assignment replaces whatever
    // the list held before.
    cross->AdsArray = {promo.root};
    eng::Ref<CrossPromotion> crossRef = cross;
    b->onClick.addListener([crossRef] {
        if (crossRef) crossRef->CallCrossPromoAd();
    });
}

void buildExitPanel(MenuContext& c) {
    auto parts =
        modalPanel(c.world, c.canvas, "ExitPanel", {1000, 560}, c.data.text("exitTitle", "LEAVING?"));
    c.menu->ExitPanel = parts.root;
    // The medium banner shows in its corner while the player decides.
    parts.root->addComponent<ADSCALL>();
    // The fallback is an empty string, so a missing text leaves a blank space between title and
    // buttons.
    label(c.world, parts.window, "Message", c.data.text("exitMessage", ""), anchor::kCenter, {0, 30},
          {860, 140}, 42, pal::kMuted);
    button(c.world, parts.window, "YesButton", "EXIT", anchor::kBottom, {-220, 110}, {340, 120}, pal::kRed,
           bind(c.menu, &MenuManager::Exit), 48);
    // Staying is an ordinary switch back to the main menu, while the other button calls the
    // manager's Exit.
    panelButton(c, parts.window, "NoButton", "STAY", anchor::kBottom, {220, 110}, {340, 120}, pal::kGreen,
                Panels::MainMenuPanel, 48);
}

void buildNotEnoughCoinsPanel(MenuContext& c) {
    auto parts = modalPanel(c.world, c.canvas, "NotEnoughCoinsPanel", {1100, 600},
                            c.data.text("notEnoughTitle", "NOT ENOUGH"));
    c.menu->NotEnoughCoinsPanel = parts.root;
    plate(c.world, parts.window, "CoinIcon", anchor::kCenter, {0, 90}, {110, 110}, pal::kGold, 55);
    label(c.world, parts.window, "CoinSign", "$", anchor::kCenter, {0, 90}, {110, 110}, 70,
          {0.55f, 0.38f, 0.05f, 1}, true);
    label(c.world, parts.window, "Message", c.data.text("notEnoughMessage", ""), anchor::kCenter, {0, -50},
          {960, 140}, 38, pal::kMuted);
    // The two buttons leave in different ways and so need different references. GET COINS goes
    // through the manager to change panels; OK only hides this popup, which keeps the panel under
    // it in view.
    eng::Ref<MenuManager> menu = c.menu;
    eng::Ref<eng::GameObject> self = parts.root;
    button(
        c.world, parts.window, "GetCoinsButton", "GET COINS", anchor::kBottom, {-220, 100}, {380, 120},
        pal::kGreen,
        [menu] {
            if (!menu) return;
            menu->TurnOffAllPanels(Panels::StorePanel);
            menu->watchVideoButtonclick();
        },
        44);
    button(
        c.world, parts.window, "OkButton", "OK", anchor::kBottom, {220, 100}, {380, 120}, pal::kGrey,
        [self] {
            if (self) self->setActive(false);
        },
        44);
}

void buildProfilePanel(MenuContext& c) {
    auto parts =
        modalPanel(c.world, c.canvas, "ProfilePanel", {1100, 600}, c.data.text("profileTitle", "YOUR NAME"));
    c.menu->ProfilePanel = parts.root;
    // Menu and reward system hold the same root, so the popup must be given to both; the save
    // button below calls a method on each.
    c.reward->ProfilePanel = parts.root;
    auto* field = node(c.world, parts.window, "NameField", anchor::kCenter, {0, 20}, {800, 120})
                      ->addComponent<eng::InputField>();
    field->placeholder = c.data.text("profilePlaceholder", "Your name");
    field->characterLimit = 16;
    // The typed text, as the menu reads it.
    eng::Text* typed = label(c.world, parts.window, "TypedText", "", anchor::kCenter, {0, 20}, {1, 1}, 1);
    // This text is a carrier, not something to look at. The input field copies its content here on
    // each change, and the menu reads it through inputText. Switching off the component hides it
    // while its text can still be set. It stays an empty string until the field first reports a
    // change.
    typed->setEnabled(false);
    c.menu->inputText = typed;
    eng::Ref<eng::Text> typedRef = typed;
    field->onValueChanged.addListener([typedRef](const std::string& t) {
        if (typedRef) typedRef->text = t;
    });
    eng::Ref<MenuManager> menu = c.menu;
    eng::Ref<RewardSystem> reward = c.reward;
    button(
        c.world, parts.window, "SaveButton", "OK", anchor::kBottom, {0, 100}, {420, 120}, pal::kGreen,
        [menu, reward] {
            // Saving comes before Profileoff, so the name is taken while the popup is still in
            // use. Each reference is tested by itself, so a missing manager does not keep the
            // reward system from being called.
            if (menu) menu->ProfileSave();
            if (reward) reward->Profileoff();
        },
        48);
    parts.root->setActive(false);
}

void buildLoadingPanel(MenuContext& c) {
    eng::GameObject* panel = fill(c.world, c.canvas, "LoadingPanel");
    // Full alpha, so nothing behind the panel shows through during loading.
    panel->addComponent<eng::Image>()->color = {0.05f, 0.06f, 0.10f, 1};
    c.menu->LoadingPanel = panel;
    label(c.world, panel, "Title", c.data.text("title", "SIDESTREET"), anchor::kCenter, {0, 220}, {1400, 160},
          110, pal::kText, true);
    label(c.world, panel, "Loading", c.data.text("loading", "LOADING"), anchor::kCenter, {0, 60}, {800, 80},
          48, pal::kOrange, true);
    eng::Text* percent = label(c.world, panel, "LoadingText", "0%", anchor::kCenter, {0, -50}, {600, 110}, 84,
                               pal::kGold, true);
    // One text serves two users: the menu gets it as loadingText, and the bar further down takes
    // it as its source. A change in how the percentage is written therefore reaches the bar too.
    c.menu->loadingText = percent;
    plate(c.world, panel, "BarBack", anchor::kCenter, {0, -170}, {1200, 40}, pal::kCard, 20);
    eng::Image* bar =
        plate(c.world, panel, "BarFill", anchor::kCenter, {0, -170}, {1200, 40}, pal::kOrange, 20);
    // The fill has the same place and size as the plate behind it and is revealed along its width.
    // It starts at 0 to agree with the "0%" text.
    bar->fillMethod = eng::FillMethod::Horizontal;
    bar->fillAmount = 0;
    bar->gameObject().addComponent<LoadingBar>()->source = percent;
    label(c.world, panel, "Tip", c.data.text("loadingTip", ""), anchor::kBottom, {0, 120}, {1500, 70}, 34,
          pal::kMuted);
}

}  // namespace scenes::menu
