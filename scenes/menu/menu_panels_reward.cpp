// The seven-day reward calendar with its countdown and the double-reward popup.
#include "engine/core/tween.h"
#include "engine/core/world.h"
#include "engine/ui/controls.h"
#include "game/effects/InputEffects.h"
#include "game/menu/GoToPanel.h"
#include "game/menu/MenuManager.h"
#include "game/menu/RewardSystem.h"
#include "scenes/menu/menu_data.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/menu/menu_ui.h"

namespace scenes::menu {
namespace pal = palette;
using Panels = GoToPanel::Panels;

// Builds the calendar hidden piece by hidden piece and stores each in the reward system, which can
// then show the right ones for the current day. The menu and reward fields set first all point to
// one root and must stay the same object.
void buildDailyRewardPanel(MenuContext& c) {
    auto& w = c.world;
    RewardSystem* r = c.reward;
    auto parts =
        modalPanel(w, c.canvas, "DailyRewardPanel", {1800, 830}, c.data.text("rewardTitle", "DAILY REWARD"));
    c.menu->DailyRewardPanel = parts.root;
    c.menu->DailyRwardPanel = parts.root;
    r->ThisPanel = parts.root;
    eng::GameObject* win = parts.window;

    eng::Ref<MenuManager> menu = c.menu;
    eng::Ref<RewardSystem> reward = r;
    // The reward system closes its side before the menu changes panel. The button starts hidden,
    // and its object is stored so that it can be shown later.
    eng::Button* back = button(
        w, win, "BackButton", "\u2715", anchor::kTopRight, {-70, -60}, {96, 96}, pal::kRed,
        [menu, reward] {
            if (reward) reward->closeDR();
            if (menu) menu->TurnOffAllPanels(Panels::MainMenuPanel);
        },
        52);
    r->DailyRewbackbtn = &back->gameObject();
    back->gameObject().setActive(false);

    // The owning object is stored here, not the text, because this line is switched on and off as
    // a whole. The countdown below is kept as a text, since its content changes.
    r->availabletext = &label(w, win, "Available", c.data.text("rewardAvailable", "Your reward is ready!"),
                              anchor::kTop, {0, -160}, {1200, 60}, 40, pal::kGreen, true)
                            ->gameObject();
    r->availabletext->setActive(false);
    r->timeText = label(w, win, "Countdown", "", anchor::kBottom, {0, 70}, {600, 70}, 48, pal::kGold, true);
    r->timeCaption = &label(w, win, "CountdownCaption", "NEXT REWARD IN", anchor::kBottom, {0, 125},
                            {600, 50}, 30, pal::kMuted, true)
                          ->gameObject();

    const float cardW = 218, gap = 18;
    for (int d = 0; d < 7; ++d) {
        // Cards step by 236, so day 0 stands at -708, day 3 in the middle and day 6 at 708. The
        // row is 7 * 218 + 6 * 18 = 1634 wide inside a window of 1800.
        const float x = -3 * (cardW + gap) + static_cast<float>(d) * (cardW + gap);
        const bool big = d == 6;
        // Added before the card and 20 larger each way, so only a gold rim of 10 shows around it
        // when it is switched on.
        eng::Image* hl = plate(w, win, "Highlight" + std::to_string(d), anchor::kCenter, {x, -10},
                               {cardW + 20, 470}, pal::kGold, 34);
        hl->gameObject().setActive(false);
        r->ClaimHighlighter.push_back(&hl->gameObject());

        // The card and its claim button both call ClaimReward with the same day, counted from
        // zero. The card starts disabled. The four per-day lists grow by one in each pass, so
        // index d must keep meaning the same day in all of them.
        eng::Button* card =
            button(w, win, "Day" + std::to_string(d), "", anchor::kCenter, {x, -10}, {cardW, 450},
                   big ? pal::kPurple : pal::kCard, bind(r, &RewardSystem::ClaimReward, d));
        card->interactable = false;
        card->gameObject().getComponent<eng::Image>()->cornerRadius = 28;
        r->aCTIVATEDrEWARDiMG.push_back(&card->gameObject());
        eng::GameObject* o = &card->gameObject();
        label(w, o, "DayLabel", c.data.dayLabels[d], anchor::kTop, {0, -45}, {cardW, 60}, 36, pal::kText,
              true);
        // The coin grows with the day, from 90 on the first to 138 on the seventh. The corner
        // radius is half the size, which keeps it round.
        const float coin = 90.0f + 8.0f * static_cast<float>(d);
        plate(w, o, "Coin", anchor::kCenter, {0, 40}, {coin, coin}, pal::kGold, coin * 0.5f)->raycastTarget =
            false;
        label(w, o, "CoinSign", "$", anchor::kCenter, {0, 40}, {coin, coin}, coin * 0.55f,
              {0.55f, 0.36f, 0.03f, 1}, true);
        label(w, o, "Amount", std::to_string(RewardSystem::kRewards[d]), anchor::kCenter, {0, -60},
              {cardW, 70}, 46, pal::kGold, true);

        eng::Button* claim = button(w, o, "ClaimButton", "CLAIM", anchor::kBottom, {0, 60}, {180, 80},
                                    pal::kGreen, bind(r, &RewardSystem::ClaimReward, d), 34);
        // The waiting day's claim button pulses; claiming it stops the pulse.
        auto* pulse = claim->gameObject().addComponent<eng::ScaleTween>();
        // No target scale is given here, unlike on the main menu's caption, so the tween's own
        // default applies.
        pulse->duration = 0.5f;
        pulse->loops = -1;
        pulse->yoyo = true;
        pulse->ignoreTimeScale = true;
        pulse->play();
        eng::Ref<claimed_stop> stopper = claim->gameObject().addComponent<claimed_stop>();
        // A second listener beside the bound ClaimReward: one tap both claims the day and stops
        // the pulse.
        claim->onClick.addListener([stopper] {
            if (stopper) stopper->stoper();
        });
        claim->gameObject().setActive(false);
        r->ClaimBtns.push_back(&claim->gameObject());

        eng::GameObject* claimed = fill(w, o, "Claimed");
        claimed->addComponent<eng::Image>()->color = {0.02f, 0.03f, 0.06f, 0.72f};
        // The veil is the card's last child and so lies over its other content. Its radius has to
        // match the card's 28, or dark corners would stick out.
        claimed->getComponent<eng::Image>()->cornerRadius = 28;
        // The tick covers the coin; the word sits where the claim button was, below the amount.
        label(w, claimed, "Check", "\u2713", anchor::kCenter, {0, 40}, {cardW, 120}, 110, pal::kGreen, true);
        label(w, claimed, "Text", "CLAIMED", anchor::kBottom, {0, 60}, {cardW, 60}, 34, pal::kText, true);
        claimed->setActive(false);
        r->BlackClaimed.push_back(claimed);
    }

    // After a claim on days one to six: the amount and the offer to double it.
    auto popup = modalPanel(w, parts.root, "RewardPopup", {900, 600}, "YOU GOT");
    // The popup is a child of the panel's root, added after the window, so it covers the calendar
    // and disappears along with the panel.
    r->Rewpanel = popup.root;
    plate(w, popup.window, "Coin", anchor::kCenter, {-170, 40}, {130, 130}, pal::kGold, 65);
    label(w, popup.window, "CoinSign", "$", anchor::kCenter, {-170, 40}, {130, 130}, 80,
          {0.55f, 0.36f, 0.03f, 1}, true);
    // The "0" is only a start value; the text is stored so that the claimed amount can be written
    // into it.
    r->RewText =
        label(w, popup.window, "Amount", "0", anchor::kCenter, {70, 40}, {360, 130}, 100, pal::kGold, true);
    label(w, popup.window, "Offer", c.data.text("rewardDouble", "Watch a video to double it!"),
          anchor::kCenter, {0, -80}, {800, 60}, 36, pal::kMuted);
    button(w, popup.window, "DoubleButton", "\u25B6 x2", anchor::kBottom, {-180, 90}, {320, 110},
           pal::kPurple, bind(r, &RewardSystem::claimDouble), 48);
    button(w, popup.window, "NoThanksButton", "NO THANKS", anchor::kBottom, {180, 90}, {320, 110}, pal::kGrey,
           bind(r, &RewardSystem::Nothanks), 40);
    // Hidden until a claim calls for it, as the panel itself can be open with nothing to claim.
    popup.root->setActive(false);
}

}  // namespace scenes::menu
