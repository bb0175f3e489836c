#pragma once
// Small builders for interface objects, shared by the scene and template assembly code.
#include <string>

#include "engine/core/vecmath.h"

namespace eng {
class World;
class GameObject;
class Text;
}  // namespace eng

namespace scenes {

// A root object with a Canvas and a full-screen RectTransform.
eng::GameObject* makeCanvas(eng::World& world, const std::string& name, int sortingOrder = 0,
                            eng::GameObject* parent = nullptr);
// A text control anchored to a point of its parent.
eng::Text* makeText(eng::World& world, eng::GameObject* parent, const std::string& name,
                    const std::string& text, eng::Vec2 anchor, eng::Vec2 position, eng::Vec2 size,
                    float fontSize);
// A full-screen plain panel.
eng::GameObject* makePanel(eng::World& world, eng::GameObject* parent, const std::string& name,
                           eng::Color color);

}  // namespace scenes
