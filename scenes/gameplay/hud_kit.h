#pragma once
// Small builders for the open world's HUD pieces: rectangles, labels, buttons and cards placed
// by anchor, position and size in the 1920x1080 reference screen.
#include <functional>
#include <string>

#include "engine/core/world.h"
#include "engine/ui/controls.h"

namespace gameplay_scene::hudkit {

const eng::Color kBlue{0.13f, 0.45f, 0.85f, 0.95f};
const eng::Color kGreen{0.16f, 0.68f, 0.32f, 0.97f};
const eng::Color kRed{0.85f, 0.22f, 0.2f, 0.97f};
const eng::Color kCard{0.06f, 0.07f, 0.1f, 0.93f};

eng::GameObject* node(eng::World& w, const std::string& name, eng::GameObject* parent, eng::Vec2 anchor,
                      eng::Vec2 pos, eng::Vec2 size);
eng::Image* box(eng::World& w, const std::string& name, eng::GameObject* parent, eng::Vec2 anchor,
                eng::Vec2 pos, eng::Vec2 size, eng::Color c);
eng::Text* label(eng::World& w, eng::GameObject* parent, const std::string& name, const std::string& text,
                 eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size, float font);
eng::Button* button(eng::World& w, const std::string& name, eng::GameObject* parent,
                    const std::string& caption, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size, eng::Color c,
                    std::function<void()> onClick);
// A picture (a white silhouette tinted by `tint`) that passes taps to what is under it.
eng::Image* picture(eng::World& w, eng::GameObject* parent, const std::string& sprite, eng::Vec2 pos,
                    eng::Vec2 size, eng::Color tint);

}  // namespace gameplay_scene::hudkit
