// Mode selection (with the drift arena picker) and the level list.
#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/controls.h"
#include "game/core/DataHolder.h"
#include "game/menu/DriftLevelSelection.h"
#include "game/menu/GoToPanel.h"
#include "game/menu/MenuManager.h"
#include "scenes/menu/menu_data.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/menu/menu_ui.h"

namespace scenes::menu {
namespace pal = palette;
using Panels = GoToPanel::Panels;

namespace {

// The returned action holds an eng::Ref and tests it when the tap comes, not when the panel is
// built, so an empty reference makes the tap do nothing. The top bars of both panels below use it
// for their back step.
Action goTo(MenuManager* m, Panels p) {
    eng::Ref<MenuManager> ref = m;
    return [ref, p] {
        if (ref) ref->TurnOffAllPanels(p);
    };
}

// A padlock drawn from plates: the shackle and the body.
void padlock(eng::World& w, eng::GameObject* parent, eng::Vec2 pos, float size) {
    // Order matters, as each plate is laid over the one before. The hole is no cut-out but a dark
    // plate painted on the shackle, and the body then hides the lower ends of both. With size 100
    // the shackle reaches down to -3 and the hole to 5, while the body's top edge is at 19.
    plate(w, parent, "Shackle", anchor::kCenter, {pos.x, pos.y + size * 0.32f}, {size * 0.62f, size * 0.7f},
          pal::kGold, size * 0.31f);
    plate(w, parent, "ShackleHole", anchor::kCenter, {pos.x, pos.y + size * 0.30f},
          {size * 0.36f, size * 0.5f}, {0.08f, 0.09f, 0.14f, 1}, size * 0.18f);
    plate(w, parent, "Body", anchor::kCenter, {pos.x, pos.y - size * 0.12f}, {size * 0.86f, size * 0.62f},
          pal::kGold, size * 0.12f);
    plate(w, parent, "KeyHole", anchor::kCenter, {pos.x, pos.y - size * 0.12f}, {size * 0.12f, size * 0.26f},
          {0.45f, 0.32f, 0.05f, 1}, size * 0.06f);
}

}  // namespace

// Builds one card for each entry in the mode data, then the drift picker strip along the bottom.
// The panel is handed to the menu manager, whose TurnOffAllPanels the buttons use to move between
// panels.
void buildModePanel(MenuContext& c) {
    auto& w = c.world;
    eng::GameObject* panel = fill(w, c.canvas, "ModeSelectionPanel");
    panel->addComponent<eng::Image>()->color = pal::kBackdrop;
    c.menu->ModeSelectionPanel = panel;
    topBar(w, panel, c.data.text("modeTitle", "CHOOSE MODE"), goTo(c.menu, Panels::MainMenuPanel));

    const auto& modes = c.data.modes;
    // The cards share the screen's width: five modes make narrower cards than three.
    const float gap = modes.size() > 3 ? 36.0f : 60.0f;
    // Three modes would get (1800 - 2 * 60) / 3 = 560, which the cap cuts to 460. Five modes get
    // (1800 - 4 * 36) / 5 = 331.2. The max keeps the divisor at one or more.
    const float cardW = std::min(460.0f, (1800.0f - gap * static_cast<float>(modes.size() - 1)) /
                                             static_cast<float>(std::max<size_t>(1, modes.size())));
    // Four modes give cards 423 wide and keep the large type; five give 331 and drop to the small
    // sizes.
    const float nameSize = cardW < 400 ? 42.0f : 52.0f, textSize = cardW < 400 ? 28.0f : 32.0f;
    const float total = static_cast<float>(modes.size()) * cardW + static_cast<float>(modes.size() - 1) * gap;
    eng::Ref<MenuManager> menu = c.menu;
    for (size_t i = 0; i < modes.size(); ++i) {
        const ModeData& m = modes[i];
        // Centres the row on the screen. Three cards of 460 with gaps of 60 total 1500, so their
        // centres fall at -520, 0 and 520.
        const float x = -total * 0.5f + cardW * 0.5f + static_cast<float>(i) * (cardW + gap);
        // The click action outlives this function, so it takes plain copies of the index and the
        // flag. The world is captured by reference and has to outlive the card.
        const int mode = m.index;
        const bool levels = m.opensLevels;
        // Clear of the top bar (a phone grows the cards only as far as they stay clear of it).
        eng::Button* card = button(w, panel, "Mode" + std::to_string(m.index), "", anchor::kCenter, {x, 25},
                                   {cardW, 430}, m.color, [menu, mode, levels, &w] {
                                       if (!menu) return;
                                       // The saved level is read at tap time, so a choice made
                                       // after the panel was built still counts. It is stored from
                                       // zero while CurrentLevel counts from one: a missing key
                                       // gives level 1, a stored 3 gives level 4. This has to come
                                       // before the branch below, which may start the game at
                                       // once.
                                       menu->ModeNum(mode);
                                       // The drift arena plays the level chosen in its picker.
                                       if (mode == static_cast<int>(ModeTypes::Drift) && DataHolder::Instance)
                                           DataHolder::Instance->CurrentLevel =
                                               w.prefs().getInt("levelNo", 0) + 1;
                                       if (levels)
                                           menu->TurnOffAllPanels(Panels::LevelSelectionPanel);
                                       else
                                           menu->LoadGamePlayWithCurrentLevel();
                                   });
        eng::GameObject* o = &card->gameObject();
        o->getComponent<eng::Image>()->cornerRadius = 40;
        // Decoration laid over the card gives up its raycast target so that taps still reach the
        // card's button.
        plate(w, o, "Shine", anchor::kTop, {0, -130}, {cardW - 80, 180}, {1, 1, 1, 0.14f}, 30)
            ->raycastTarget = false;
        // The big number is the card's place in the row, which may differ from the mode index
        // passed to ModeNum.
        label(w, o, "Number", std::to_string(i + 1), anchor::kTop, {0, -130}, {200, 160}, 120, pal::kText,
              true);
        label(w, o, "Name", m.name, anchor::kCenter, {0, -20}, {cardW - 40, 80}, nameSize, pal::kText, true);
        label(w, o, "Description", m.description, anchor::kCenter, {0, -95}, {cardW - 40, 90}, textSize,
              {1, 1, 1, 0.85f});
        plate(w, o, "Go", anchor::kBottom, {0, 52}, {220, 64}, {0, 0, 0, 0.25f}, 32)->raycastTarget = false;
        // The caption follows the same flag as the click action, so it tells the player whether a
        // level list or the game comes next.
        label(w, o, "GoLabel", levels ? "LEVELS \u2192" : "DRIVE \u2192", anchor::kBottom, {0, 52}, {220, 64},
              34, pal::kText, true);
    }

    // The drift arena picker: its own level row kept in the preference store. The arena comes
    // with the game, so the picker shows its levels (the first one open) from the first visit.
    if (!w.prefs().hasKey("LevelBought")) w.prefs().setInt("LevelBought", 10);
    eng::Image* strip =
        plate(w, panel, "DriftArena", anchor::kBottom, {0, 115}, {1500, 170}, pal::kPanel, 36);
    eng::GameObject* s = &strip->gameObject();
    label(w, s, "Title", "DRIFT ARENA", anchor::kLeft, {170, 0}, {300, 80}, 40, pal::kGold, true);
    auto* picker = s->addComponent<DriftLevelSelection>();
    eng::Ref<DriftLevelSelection> pickerRef = picker;
    for (int i = 0; i < c.data.driftLevels; ++i) {
        // Discs of 100 stand 104 apart, the first just right of the title. In a strip 1500 wide
        // the eleventh ends at 1470; a twelfth would run over the edge.
        const float x = 380 + static_cast<float>(i) * 104;
        plate(w, s, "Selected" + std::to_string(i), anchor::kLeft, {x, 0}, {100, 100}, pal::kCardLight, 50);
        // The plate just made is fetched as the strip's last child, so nothing may be added to the
        // strip between the two lines. The four picker lists are filled once per pass, so index i
        // means the same level in each.
        picker->levelselected.push_back(s->children().back());
        s->children().back()->setActive(false);
        plate(w, s, "Chosen" + std::to_string(i), anchor::kLeft, {x, 0}, {100, 100}, pal::kHighlight, 50);
        picker->levelcomplete.push_back(s->children().back());
        s->children().back()->setActive(false);
        // Made after the two plates of 100, this button of 84 covers their middle and leaves a rim
        // of 8 showing as a ring.
        eng::Button* b = button(
            w, s, "DriftLevel" + std::to_string(i), std::to_string(i + 1), anchor::kLeft, {x, 0}, {84, 84},
            pal::kCard,
            [pickerRef, i] {
                if (pickerRef) pickerRef->onLevelSelect(i);
            },
            38);
        // Starts disabled, and nothing in this function enables it; the picker can reach the
        // button through its levels list.
        b->interactable = false;
        picker->levels.push_back(&b->gameObject());
        // A small padlock on the disc's lower right edge, clear of the level number.
        eng::GameObject* lock = node(w, &b->gameObject(), "Lock", anchor::kCenter, {0, 0}, {84, 84});
        // The padlock's plates hang under one node, so a single setActive on the stored object
        // shows or hides the whole lock.
        padlock(w, lock, {34, -32}, 26);
        picker->LockImage.push_back(lock);
    }
}

void buildLevelPanel(MenuContext& c) {
    auto& w = c.world;
    eng::GameObject* panel = fill(w, c.canvas, "LevelSelectionPanel");
    panel->addComponent<eng::Image>()->color = pal::kBackdrop;
    c.menu->LevelSelectionPanel = panel;
    topBar(w, panel, c.data.text("levelTitle", "SELECT LEVEL"), goTo(c.menu, Panels::ModeSelectionPanel));

    const float cardW = 300, cardH = 330, gapX = 44, gapY = 50;
    // The grid has room for two rows of five, so names after the tenth get no card.
    const size_t count = c.data.levelNames.size() < 10 ? c.data.levelNames.size() : 10;
    for (size_t i = 0; i < count; ++i) {
        const int col = static_cast<int>(i % 5), row = static_cast<int>(i / 5);
        // Columns are 344 apart and run from -688 to 688; rows are 380 apart, at 160 and -220. The
        // card and its lock both drop a further 40 to clear the top bar.
        const eng::Vec2 pos{-2 * (cardW + gapX) + static_cast<float>(col) * (cardW + gapX),
                            160 - static_cast<float>(row) * (cardH + gapY)};
        const int levelNumber = static_cast<int>(i) + 1;
        Levels entry;

        eng::Button* card =
            button(w, panel, "Level" + std::to_string(levelNumber), "", anchor::kCenter, {pos.x, pos.y - 40},
                   {cardW, cardH}, pal::kCard, bind(c.menu, &MenuManager::LoadGamePlay, levelNumber));
        card->gameObject().getComponent<eng::Image>()->cornerRadius = 32;
        entry.LevelBtn = card;
        eng::GameObject* o = &card->gameObject();
        plate(w, o, "NumberDisc", anchor::kTop, {0, -110}, {150, 150}, pal::kOrange, 75)->raycastTarget =
            false;
        label(w, o, "Number", std::to_string(levelNumber), anchor::kTop, {0, -110}, {150, 150}, 84,
              pal::kText, true);
        label(w, o, "Name", c.data.levelNames[i], anchor::kBottom, {0, 118}, {cardW - 20, 60}, 34, pal::kText,
              true);
        // This only shows a figure, 300 coins for level 3; it does not set what the game pays out.
        label(w, o, "Reward", "\u2605 " + std::to_string(levelNumber * 100) + " coins", anchor::kBottom,
              {0, 70}, {cardW - 20, 44}, 28, pal::kGold);

        // Every open level can be played again: its card keeps the play strip (a locked card is
        // covered by its lock).
        plate(w, o, "Strip", anchor::kBottom, {0, 26}, {cardW - 30, 44}, pal::kGreen, 22)->raycastTarget =
            false;
        label(w, o, "Play", "PLAY \u2192", anchor::kBottom, {0, 26}, {cardW - 30, 44}, 30, pal::kText, true);
        // Marker of the highest open level: a badge across the top edge.
        eng::GameObject* marker = fill(w, o, "Marker");
        eng::Image* badge = plate(w, marker, "Badge", anchor::kTop, {0, 4}, {170, 54}, pal::kGold, 27);
        badge->raycastTarget = false;
        label(w, &badge->gameObject(), "Text", "NEXT", anchor::kCenter, {0, 0}, {160, 54}, 30,
              {0.35f, 0.22f, 0, 1}, true);
        // The badge sits under a node of its own, so the menu can switch the marker without
        // touching the card.
        entry.LevelSelection = marker;

        // The lock covers the card as a sibling, so it keeps its own colours over the greyed card.
        eng::Image* lockPlate = plate(w, panel, "Lock" + std::to_string(levelNumber), anchor::kCenter,
                                      {pos.x, pos.y - 40}, {cardW, cardH}, {0.11f, 0.13f, 0.20f, 1}, 32);
        eng::GameObject* lock = &lockPlate->gameObject();
        label(w, lock, "Number", std::to_string(levelNumber), anchor::kTop, {0, -50}, {cardW, 60}, 44,
              pal::kMuted, true);
        padlock(w, lock, {0, 0}, 110);
        label(w, lock, "LockedText", "LOCKED", anchor::kBottom, {0, 50}, {cardW, 60}, 34, pal::kMuted, true);
        entry.LevelLock = lock;

        // The entry is copied into the list here, so its button, marker and lock must be set
        // first. Entry i belongs to level i + 1. Marker and lock are not hidden in this function.
        c.menu->LevelSelection.push_back(entry);
    }
}

}  // namespace scenes::menu
