/*
 * Builds the menu's widgets in layers: `node` and `fill` create a placed object, `plate` and
 * `label` put a picture or a text on one, and buttons, stat bars, windows and title bars are put
 * together from those. Each call creates new objects under the given parent and keeps no state
 * between calls. Where something is returned, it is a plain pointer to what was made, for the
 * caller to adjust or to store.
 */
#include "scenes/menu/menu_ui.h"

#include "engine/core/world.h"
#include "engine/ui/controls.h"
#include "scenes/menu/menu_helpers.h"

namespace scenes::menu {

// `pos` is an offset from the anchor point, with y growing upwards. With the top-right anchor,
// {-70, -60} therefore means 70 to the left of the corner and 60 below it.
eng::GameObject* node(eng::World& w, eng::GameObject* parent, const std::string& name, eng::Vec2 anchor,
                      eng::Vec2 pos, eng::Vec2 size) {
    eng::GameObject* o = w.createObject(name, parent);
    o->addComponent<eng::RectTransform>()->place(anchor, pos, size);
    return o;
}

// Takes no size, because the rectangle is stretched over the parent's instead of being placed at a
// point.
eng::GameObject* fill(eng::World& w, eng::GameObject* parent, const std::string& name) {
    eng::GameObject* o = w.createObject(name, parent);
    o->addComponent<eng::RectTransform>()->stretch();
    return o;
}

// Returns the image rather than its object; callers reach the object through `gameObject()` to
// hang children on it or to hide it.
eng::Image* plate(eng::World& w, eng::GameObject* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 pos,
                  eng::Vec2 size, eng::Color color, float radius) {
    auto* img = node(w, parent, name, anchor, pos, size)->addComponent<eng::Image>();
    img->color = color;
    img->cornerRadius = radius;
    return img;
}

eng::Text* label(eng::World& w, eng::GameObject* parent, const std::string& name, const std::string& text,
                 eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size, float fontSize, eng::Color color, bool bold) {
    auto* t = node(w, parent, name, anchor, pos, size)->addComponent<eng::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->bold = bold;
    return t;
}

eng::Button* button(eng::World& w, eng::GameObject* parent, const std::string& name, const std::string& text,
                    eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size, eng::Color color, Action action,
                    float fontSize) {
    // The radius is half the height up to a limit of 34: a button 48 high gets 24 and so fully
    // round ends, one 100 high gets 34.
    eng::Image* img = plate(w, parent, name, anchor, pos, size, color, std::min(size.y * 0.5f, 34.0f));
    auto* b = img->gameObject().addComponent<eng::Button>();
    // An empty action is left out, since calling an empty std::function throws. Such a button is
    // drawn but does nothing when pressed.
    if (action) b->onClick.addListener(std::move(action));
    // With an empty text there is no "Label" child, so code that looks for one has to allow for
    // that.
    if (!text.empty()) {
        auto* t = label(w, &img->gameObject(), "Label", text, anchor::kCenter, {0, 0}, {size.x - 16, size.y},
                        fontSize, palette::kText, true);
        t->gameObject().getComponent<eng::RectTransform>()->stretch();
    }
    return b;
}

// `pos.x` is the left edge, and half the width is added to get the centre: 60 with a width of 400
// gives 260. `pos.y` is the caption's centre and the bar lies 42 below it. The caller sets the
// returned slider's value, not the bar.
eng::Slider* statBar(eng::World& w, eng::GameObject* parent, const std::string& name, const std::string& caption,
                     eng::Vec2 pos, float width) {
    label(w, parent, name + "Caption", caption, anchor::kTopLeft, {pos.x + width * 0.5f, pos.y}, {width, 40}, 30,
          palette::kMuted)
        ->alignment = eng::TextAlign::Left;
    eng::GameObject* o = node(w, parent, name, anchor::kTopLeft, {pos.x + width * 0.5f, pos.y - 42}, {width, 26});
    auto* track = o->addComponent<eng::Image>();
    track->color = {0.05f, 0.06f, 0.10f, 1};
    track->cornerRadius = 13;
    // The bar only displays, so neither the track nor the fill takes pointer hits.
    track->raycastTarget = false;
    eng::Image* bar = plate(w, o, "Fill", anchor::kCenter, {0, 0}, {width, 26}, palette::kOrange, 13);
    bar->fillMethod = eng::FillMethod::Horizontal;
    bar->raycastTarget = false;
    // A hidden slider holds the value; the bar shows it.
    eng::GameObject* value = w.createObject("Value", o);
    auto* s = value->addComponent<eng::Slider>();
    s->minValue = 0;
    s->maxValue = 100;
    s->interactable = false;
    value->setActive(false);
    // The component that links bar and value sits on the visible bar, because the slider's own
    // object has just been switched off.
    bar->gameObject().addComponent<StatBarFill>()->source = s;
    return s;
}

// Callers show or hide `root`, which covers the parent, and add their content to `window`. Without
// a shade the root has no image of its own, and with an empty title the window has neither band
// nor text.
PanelParts modalPanel(eng::World& w, eng::GameObject* parent, const std::string& name, eng::Vec2 windowSize,
                      const std::string& title, bool shade) {
    eng::GameObject* root = fill(w, parent, name);
    if (shade) root->addComponent<eng::Image>()->color = palette::kShade;
    eng::Image* win = plate(w, root, "Window", anchor::kCenter, {0, 0}, windowSize, palette::kPanel, 36);
    if (!title.empty()) {
        // The band leaves 30 units at either side of the window and the text box 60: a window 1400
        // wide gets a band of 1340 and a title of 1280. Both share one centre, so the title lies
        // on the band.
        plate(w, &win->gameObject(), "TitleBand", anchor::kTop, {0, -60}, {windowSize.x - 60, 96}, palette::kCard, 28);
        label(w, &win->gameObject(), "Title", title, anchor::kTop, {0, -60}, {windowSize.x - 120, 90}, 54,
              palette::kGold, true);
    }
    return {root, &win->gameObject()};
}

// At 140 high and centred 70 below the top, the bar touches the screen's upper edge, and its
// radius of 0 keeps the corners square. Content of the panel has to start below -140; the store's
// tabs, for one, begin at -142.
void topBar(eng::World& w, eng::GameObject* panel, const std::string& title, Action back) {
    eng::Image* bar = plate(w, panel, "TopBar", anchor::kTop, {0, -70}, {1920, 140}, palette::kBar, 0);
    label(w, &bar->gameObject(), "Title", title, anchor::kCenter, {0, 0}, {900, 120}, 64, palette::kGold, true);
    button(w, &bar->gameObject(), "BackButton", "\u2190 BACK", anchor::kLeft, {170, 0}, {260, 96}, palette::kGrey,
           std::move(back), 40);
}

}  // namespace scenes::menu
