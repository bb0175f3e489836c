// Settings: music, effects and master volume, vibration, graphics quality, driving controls.
#include "engine/core/world.h"
#include "engine/ui/controls.h"
#include "game/audio/SoundManager.h"
#include "game/menu/GoToPanel.h"
#include "game/menu/MenuManager.h"
#include "scenes/menu/menu_data.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/menu/menu_ui.h"

namespace scenes::menu {
namespace pal = palette;
using Panels = GoToPanel::Panels;

namespace {

constexpr float kLabelX = 90;     // left edge of the row captions
constexpr float kControlX = 940;  // centre of the row controls

// Rows run down from the window's top edge, 118 units apart: row 0 is at -190, row 3 at -544 and
// row 5, the last one used here, at -780, inside the 960-high window.
float rowY(int row) { return -190.0f - 118.0f * static_cast<float>(row); }

void caption(eng::World& w, eng::GameObject* win, const std::string& text, int row) {
    // The position given is the box's centre, so half its width of 400 is added to put the left
    // edge at `kLabelX`: 290 - 200 = 90. Left alignment then makes the captions start on one line
    // whatever their length.
    label(w, win, "Caption" + std::to_string(row), text, anchor::kTopLeft, {kLabelX + 200, rowY(row)}, {400, 80}, 42,
          pal::kText, true)
        ->alignment = eng::TextAlign::Left;
}

// Returns the slider so that the caller can store it in the menu manager. The listener drops the
// slider's new level, so `changed` gets no number and whatever it calls has to read the level for
// itself.
eng::Slider* volumeRow(eng::World& w, eng::GameObject* win, const std::string& name, const std::string& text, int row,
                       std::function<void()> changed) {
    caption(w, win, text, row);
    auto* s = node(w, win, name, anchor::kTopLeft, {kControlX, rowY(row)}, {760, 70})->addComponent<eng::Slider>();
    s->minValue = 0;
    s->maxValue = 1;
    // The row starts at full. The listener is attached after this, so building a row can't run
    // `changed`.
    s->setValueWithoutNotify(1);
    s->onValueChanged.addListener([changed](float) { changed(); });
    return s;
}

// Three choices with a gold highlight behind the chosen one.
void choiceRow(eng::World& w, eng::GameObject* win, const std::string& prefix, const std::vector<std::string>& names,
               int row, std::vector<eng::Ref<eng::GameObject>>& highlights, const std::function<Action(int)>& action) {
    // The choices are centred on x = 680, 940 and 1200. The gold plate is 252x92 and the button
    // over it 236x78, which leaves a frame of 8 units at the sides and 7 above and below.
    for (int i = 0; i < 3; ++i) {
        const float x = kControlX - 260 + 260 * static_cast<float>(i);
        eng::Image* hl = plate(w, win, prefix + "Highlight" + std::to_string(i), anchor::kTopLeft, {x, rowY(row)},
                               {252, 92}, pal::kGold, 30);
        hl->gameObject().setActive(false);
        // Appended in choice order, so with a list that was empty before, entry i belongs to
        // choice i. They all start hidden; showing the chosen one is left to the holder of the
        // list.
        highlights.push_back(&hl->gameObject());
        // A list with fewer than three names shows "?" on the remaining buttons, and names past
        // the third are ignored. `action(i)` is called here, once per button, to make the handler
        // that the button keeps.
        button(w, win, prefix + std::to_string(i), i < static_cast<int>(names.size()) ? names[i] : "?",
               anchor::kTopLeft, {x, rowY(row)}, {236, 78}, pal::kCardLight, action(i), 34);
    }
}

}  // namespace

// Besides building the window, this fills the menu manager's settings fields: the root panel, the
// sliders, the two vibration buttons and the highlight lists. Its handlers act on the manager, so
// a control that is renamed or dropped here needs its field looked after too.
void buildSettingsPanel(MenuContext& c) {
    auto& w = c.world;
    MenuManager* m = c.menu;
    auto parts = modalPanel(w, c.canvas, "SettingsPanel", {1400, 960}, c.data.text("settingsTitle", "SETTINGS"));
    m->SettingsPanel = parts.root;
    eng::GameObject* win = parts.window;
    // The handlers outlive this function, so they hold this handle and test it before use; a press
    // after the manager is gone does nothing.
    eng::Ref<MenuManager> menu = m;

    button(w, win, "CloseButton", "\u2715", anchor::kTopRight, {-70, -60}, {96, 96}, pal::kRed,
           [menu] {
               if (menu) menu->TurnOffAllPanels(Panels::MainMenuPanel);
           },
           52);

    // The record's levels reach the playing sources through the sound manager.
    auto applySound = [] {
        if (SoundManager::Instance) SoundManager::Instance->ChangeSound();
    };
    // ChangeMusic has to run before `applySound`; the other way round, the sound manager would
    // pass on the level from before the move. The effects row below keeps the same order.
    m->MusicSlider = volumeRow(w, win, "MusicSlider", "MUSIC", 0, [menu, applySound] {
        if (!menu) return;
        menu->ChangeMusic();
        applySound();
    });
    m->SFXSlider = volumeRow(w, win, "SFXSlider", "SOUND FX", 1, [menu, applySound] {
        if (!menu) return;
        menu->ChangeSFX();
        applySound();
    });
    m->musicslider = volumeRow(w, win, "MasterVolumeSlider", "MASTER VOLUME", 2, bind(m, &MenuManager::setMusicValue));

    caption(w, win, "VIBRATION", 3);
    // The ON and OFF buttons lie on the same spot and call the same VibrationOnOff. Both are
    // active when this function ends, so it is up to the holder of the two fields to show just
    // one.
    m->VibrationTurnedOn = &button(w, win, "VibrationOn", "ON", anchor::kTopLeft, {kControlX - 260, rowY(3)},
                                   {236, 78}, pal::kGreen, bind(m, &MenuManager::VibrationOnOff), 36)
                                ->gameObject();
    m->VibrationTurnedOff = &button(w, win, "VibrationOff", "OFF", anchor::kTopLeft, {kControlX - 260, rowY(3)},
                                    {236, 78}, pal::kGrey, bind(m, &MenuManager::VibrationOnOff), 36)
                                 ->gameObject();

    caption(w, win, "GRAPHICS", 4);
    // The raw `m` is used only while the row is being built. The action left on the button comes
    // from `bind`, which holds a weak handle and the choice's index, 0 to 2.
    choiceRow(w, win, "Quality", c.data.textList("graphics", {"LOW", "MEDIUM", "HIGH"}), 4, m->Graphichighlighter,
              [m](int i) { return bind(m, &MenuManager::setgraphic, i); });
    caption(w, win, "CONTROLS", 5);
    choiceRow(w, win, "Controls", c.data.textList("controls", {"STEERING", "ARROWS", "TILT"}), 5,
              m->ControlHighlighter, [m](int i) { return bind(m, &MenuManager::SetContolles, i); });
}

}  // namespace scenes::menu
