/*
 * Builds HUD pieces in layers: a placed rectangle, then a coloured image on it, then a button or
 * picture made from that image. Text goes through the shared scene helper instead. No state is
 * kept here; callers get the new object or component back to adjust further.
 */
#include "scenes/gameplay/hud_kit.h"

#include <algorithm>

#include "scenes/ui_helpers.h"

namespace gameplay_scene::hudkit {

eng::GameObject* node(eng::World& w, const std::string& name, eng::GameObject* parent, eng::Vec2 anchor,
                      eng::Vec2 pos, eng::Vec2 size) {
    auto* o = w.createObject(name, parent);
    o->addComponent<eng::RectTransform>()->place(anchor, pos, size);
    return o;
}

eng::Image* box(eng::World& w, const std::string& name, eng::GameObject* parent, eng::Vec2 anchor,
                eng::Vec2 pos, eng::Vec2 size, eng::Color c) {
    auto* img = node(w, name, parent, anchor, pos, size)->addComponent<eng::Image>();
    img->color = c;
    return img;
}

eng::Text* label(eng::World& w, eng::GameObject* parent, const std::string& name, const std::string& text,
                 eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size, float font) {
    return scenes::makeText(w, parent, name, text, anchor, pos, size, font);
}

eng::Button* button(eng::World& w, const std::string& name, eng::GameObject* parent,
                    const std::string& caption, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size, eng::Color c,
                    std::function<void()> onClick) {
    auto* img = box(w, name, parent, anchor, pos, size, c);
    auto* b = img->gameObject().addComponent<eng::Button>();
    b->onClick.addListener(std::move(onClick));
    // An empty caption adds no text child. Otherwise the font follows the button's height up to a
    // cap of 40: 80 high gives 33.6, while 100 would give 42 and is held at 40.
    if (!caption.empty())
        label(w, &img->gameObject(), "Caption", caption, {0.5f, 0.5f}, {0, 0}, size,
              std::min(size.y * 0.42f, 40.0f));
    return b;
}

// `pos` is an offset from the parent's centre, and every picture's object is named "Picture", so
// siblings can't be told apart by name.
eng::Image* picture(eng::World& w, eng::GameObject* parent, const std::string& sprite, eng::Vec2 pos,
                    eng::Vec2 size, eng::Color tint) {
    auto* img = box(w, "Picture", parent, {0.5f, 0.5f}, pos, size, tint);
    img->sprite = sprite;
    img->raycastTarget = false;
    return img;
}

}  // namespace gameplay_scene::hudkit
