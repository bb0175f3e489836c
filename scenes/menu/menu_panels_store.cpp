// The store: a coins tab with the ways to earn coins and a free-coins tab with the five
// rewarded-video offers.
#include "engine/core/world.h"
#include "engine/ui/controls.h"
#include "game/menu/GoToPanel.h"
#include "game/menu/MenuManager.h"
#include "game/services/loadAD.h"
#include "scenes/menu/menu_data.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/menu/menu_ui.h"

namespace scenes::menu {
namespace pal = palette;
using Panels = GoToPanel::Panels;

namespace {

// Draws a coin as three siblings at one position: a gold disc, a darker disc at 72% of its width
// and a "$" on top. A corner radius of half the width turns each square plate into a circle. For
// size 150 the discs are 150 and 108 wide and the sign's font is 82.5. Both plates give up
// raycasts, so the decoration does not take presses.
void coin(eng::World& w, eng::GameObject* parent, eng::Vec2 pos, float size) {
    plate(w, parent, "Coin", anchor::kCenter, pos, {size, size}, pal::kGold, size * 0.5f)->raycastTarget =
        false;
    plate(w, parent, "CoinRim", anchor::kCenter, pos, {size * 0.72f, size * 0.72f}, {0.93f, 0.68f, 0.12f, 1},
          size * 0.36f)
        ->raycastTarget = false;
    label(w, parent, "CoinSign", "$", anchor::kCenter, pos, {size, size}, size * 0.55f,
          {0.55f, 0.36f, 0.03f, 1}, true);
}

}  // namespace

// Builds the store under the shared canvas and hands its parts to the MenuManager: the panel, the
// tab highlights, the two tab contents and the loading cover. It has to run before buildMenuScene
// copies StorePanel into AllPanels.
void buildStorePanel(MenuContext& c) {
    auto& w = c.world;
    eng::GameObject* panel = fill(w, c.canvas, "StorePanel");
    panel->addComponent<eng::Image>()->color = pal::kBackdrop;
    c.menu->StorePanel = panel;
    // The callbacks below outlive this call, so they capture this weak handle by value and test it
    // before use. Capturing c would leave them with a dangling reference, as the context is a
    // local of buildMenuScene.
    eng::Ref<MenuManager> menu = c.menu;
    topBar(w, panel, c.data.text("storeTitle", "STORE"), [menu] {
        if (menu) menu->TurnOffAllPanels(Panels::MainMenuPanel);
    });

    // Tabs with their highlight bars underneath.
    for (int t = 0; t < 2; ++t) {
        const float x = t == 0 ? -200.0f : 200.0f;
        eng::Image* hl = plate(w, panel, t == 0 ? "CashTabHighlight" : "VideoTabHighlight", anchor::kTop,
                               {x, -250}, {360, 12}, pal::kGold, 6);
        // Index 0 is the coins tab and index 1 the free-coins tab. Only the first bar starts lit,
        // which matches the coins content being left active and the video content being hidden
        // below.
        c.menu->storeHighlighter.push_back(&hl->gameObject());
        hl->gameObject().setActive(t == 0);
        button(w, panel, t == 0 ? "CashTab" : "WatchVideoTab", t == 0 ? "COINS" : "FREE COINS", anchor::kTop,
               {x, -190}, {360, 96}, t == 0 ? pal::kBlue : pal::kPurple,
               t == 0 ? bind(c.menu, &MenuManager::cashbuttonClick)
                      : bind(c.menu, &MenuManager::watchVideoButtonclick),
               40);
    }

    // The coins tab: where coins come from.
    eng::GameObject* cash = node(w, panel, "CashPanel", anchor::kCenter, {0, -110}, {1700, 560});
    c.menu->cashpanel = cash;
    struct Way {
        const char* name;
        const char* title;
        const char* body;
        const char* action;
        eng::Color color;
    };
    // The order of these rows matters: the loop picks each card's action by index, so moving a row
    // means changing the branches below as well.
    const Way ways[3] = {
        {"DailyWay", "DAILY REWARD", "Up to 7000 coins a day for seven days in a row.", "OPEN", pal::kOrange},
        {"LevelsWay", "PLAY LEVELS", "Every level pays 100 coins per level number.", "PLAY", pal::kGreen},
        {"RateWay", "ENJOYING IT?", "Tell us what you think in the store.", "RATE US", pal::kBlue},
    };
    for (int i = 0; i < 3; ++i) {
        // Card centres fall at -560, 0 and 560. With cards 500 wide that leaves gaps of 60.
        const float x = -560.0f + static_cast<float>(i) * 560.0f;
        eng::Image* card = plate(w, cash, ways[i].name, anchor::kCenter, {x, 0}, {500, 520}, pal::kCard, 36);
        eng::GameObject* o = &card->gameObject();
        coin(w, o, {0, 130}, 150);
        label(w, o, "Title", ways[i].title, anchor::kCenter, {0, 10}, {460, 70}, 44, pal::kText, true);
        label(w, o, "Body", ways[i].body, anchor::kCenter, {0, -80}, {420, 110}, 32, pal::kMuted);
        Action act;
        if (i == 0)
            act = [menu] {
                if (menu) menu->TurnOffAllPanels(Panels::DailyRewardPanel);
            };
        else if (i == 1)
            act = [menu] {
                if (menu) menu->TurnOffAllPanels(Panels::ModeSelectionPanel);
            };
        else
            act = bind(c.menu, &MenuManager::RateUs);
        button(w, o, "Action", ways[i].action, anchor::kBottom, {0, 80}, {320, 100}, ways[i].color, act, 40);
    }

    // The free-coins tab: five rewarded videos.
    eng::GameObject* video = node(w, panel, "WatchVideoPanel", anchor::kCenter, {0, -110}, {1760, 560});
    c.menu->watchvideoPanel = video;
    // One number ties an offer together: it selects the caption, the amount shown and the argument
    // of ShowAd. kRewardedCoins therefore needs at least five entries.
    for (int num = 0; num < 5; ++num) {
        const float x = -704.0f + static_cast<float>(num) * 352.0f;
        eng::Image* card = plate(w, video, "Offer" + std::to_string(num), anchor::kCenter, {x, 0}, {320, 520},
                                 num == 4 ? pal::kCardLight : pal::kCard, 36);
        eng::GameObject* o = &card->gameObject();
        std::string caption;
        // Matched by the offer's own number, not its place in the list. A missing offer leaves the
        // caption empty, and with duplicates the last one wins.
        for (auto& offer : c.data.offers)
            if (offer.num == num) caption = offer.caption;
        label(w, o, "Caption", caption, anchor::kTop, {0, -50}, {300, 60}, 36, pal::kMuted, true);
        // The coin grows with the offer, from 90 for the first to 146 for the fifth.
        const float size = 90.0f + 14.0f * static_cast<float>(num);
        coin(w, o, {0, 70}, size);
        label(w, o, "Amount", std::to_string(MenuManager::kRewardedCoins[num]), anchor::kCenter, {0, -70},
              {300, 80}, 60, pal::kGold, true);
        button(w, o, "Watch", "\u25B6 WATCH", anchor::kBottom, {0, 80}, {260, 100}, pal::kPurple,
               bind(c.menu, &MenuManager::ShowAd, num), 38);
    }
    video->setActive(false);

    // A short "loading offers" cover each time the store opens; it hides itself after a second.
    eng::GameObject* loading = fill(w, panel, "StoreLoading");
    loading->addComponent<eng::Image>()->color = {0.05f, 0.06f, 0.10f, 0.9f};
    label(w, loading, "Text", c.data.text("storeLoading", "LOADING OFFERS..."), anchor::kCenter, {0, 0},
          {900, 100}, 52, pal::kText, true);
    loading->addComponent<loadAD>();
    loading->setActive(false);
    c.menu->StoreLoading = loading;
}

}  // namespace scenes::menu
