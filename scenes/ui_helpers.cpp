/*
 * Each builder creates a named object under the given parent, gives it a RectTransform and adds
 * its control. Canvases and panels stretch, while text is placed by anchor, position and size.
 * makeText returns the control rather than its object, so callers can set colour or alignment
 * directly.
 */
#include "scenes/ui_helpers.h"

#include "engine/core/world.h"
#include "engine/ui/controls.h"

namespace scenes {

eng::GameObject* makeCanvas(eng::World& world, const std::string& name, int sortingOrder,
                            eng::GameObject* parent) {
    // A canvas can also be nested, as the rating panel's is under its holder.
    eng::GameObject* o = world.createObject(name, parent);
    o->addComponent<eng::Canvas>()->sortingOrder = sortingOrder;
    o->addComponent<eng::RectTransform>()->stretch();
    return o;
}

eng::Text* makeText(eng::World& world, eng::GameObject* parent, const std::string& name,
                    const std::string& text, eng::Vec2 anchor, eng::Vec2 position, eng::Vec2 size,
                    float fontSize) {
    eng::GameObject* o = world.createObject(name, parent);
    o->addComponent<eng::RectTransform>()->place(anchor, position, size);
    auto* t = o->addComponent<eng::Text>();
    t->text = text;
    t->fontSize = fontSize;
    return t;
}

eng::GameObject* makePanel(eng::World& world, eng::GameObject* parent, const std::string& name,
                           eng::Color color) {
    eng::GameObject* o = world.createObject(name, parent);
    o->addComponent<eng::RectTransform>()->stretch();
    auto* image = o->addComponent<eng::Image>();
    image->color = color;
    image->cornerRadius = 0;
    return o;
}

}  // namespace scenes
