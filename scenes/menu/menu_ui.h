#pragma once
// The menu's look: one palette and small builders for its rounded panels, big buttons,
// labels and bars, laid out on the 1920x1080 reference screen.
#include <functional>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/vecmath.h"

namespace eng {
class World;
class GameObject;
class Text;
class Image;
class Button;
class Slider;
}  // namespace eng

namespace scenes::menu {

namespace palette {
inline constexpr eng::Color kShade{0.02f, 0.03f, 0.06f, 0.8f};
inline constexpr eng::Color kBackdrop{0.05f, 0.06f, 0.10f, 0.94f};
inline constexpr eng::Color kPanel{0.10f, 0.13f, 0.21f, 0.96f};
inline constexpr eng::Color kCard{0.16f, 0.20f, 0.31f, 1};
inline constexpr eng::Color kCardLight{0.22f, 0.27f, 0.40f, 1};
inline constexpr eng::Color kBar{0.06f, 0.08f, 0.13f, 0.88f};
inline constexpr eng::Color kOrange{1.0f, 0.58f, 0.10f, 1};
inline constexpr eng::Color kGreen{0.18f, 0.74f, 0.36f, 1};
inline constexpr eng::Color kBlue{0.16f, 0.52f, 0.96f, 1};
inline constexpr eng::Color kPurple{0.56f, 0.32f, 0.92f, 1};
inline constexpr eng::Color kRed{0.90f, 0.24f, 0.26f, 1};
inline constexpr eng::Color kGrey{0.36f, 0.40f, 0.50f, 1};
inline constexpr eng::Color kGold{1.0f, 0.84f, 0.25f, 1};
inline constexpr eng::Color kText{0.96f, 0.97f, 1.0f, 1};
inline constexpr eng::Color kMuted{0.66f, 0.71f, 0.82f, 1};
inline constexpr eng::Color kHighlight{1.0f, 0.84f, 0.25f, 0.95f};
}  // namespace palette

// Anchor points of the parent rectangle.
namespace anchor {
inline constexpr eng::Vec2 kCenter{0.5f, 0.5f};
inline constexpr eng::Vec2 kTop{0.5f, 1};
inline constexpr eng::Vec2 kBottom{0.5f, 0};
inline constexpr eng::Vec2 kLeft{0, 0.5f};
inline constexpr eng::Vec2 kRight{1, 0.5f};
inline constexpr eng::Vec2 kTopLeft{0, 1};
inline constexpr eng::Vec2 kTopRight{1, 1};
inline constexpr eng::Vec2 kBottomLeft{0, 0};
inline constexpr eng::Vec2 kBottomRight{1, 0};
}  // namespace anchor

using Action = std::function<void()>;

// An empty interface object placed in its parent.
eng::GameObject* node(eng::World& w, eng::GameObject* parent, const std::string& name, eng::Vec2 anchor,
                      eng::Vec2 pos, eng::Vec2 size);
// An object covering its parent.
eng::GameObject* fill(eng::World& w, eng::GameObject* parent, const std::string& name);
// A rounded plate.
eng::Image* plate(eng::World& w, eng::GameObject* parent, const std::string& name, eng::Vec2 anchor,
                  eng::Vec2 pos, eng::Vec2 size, eng::Color color, float radius = 24);
eng::Text* label(eng::World& w, eng::GameObject* parent, const std::string& name, const std::string& text,
                 eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size, float fontSize,
                 eng::Color color = palette::kText, bool bold = false);
// A big rounded button with a bold label; `action` runs on every press.
eng::Button* button(eng::World& w, eng::GameObject* parent, const std::string& name, const std::string& text,
                    eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size, eng::Color color, Action action,
                    float fontSize = 44);
// A read-only bar 0..100 with its caption (the stat bars).
eng::Slider* statBar(eng::World& w, eng::GameObject* parent, const std::string& name,
                     const std::string& caption, eng::Vec2 pos, float width);
// A full-screen panel: a dimming shade (optional) and a centred window of the given size.
struct PanelParts {
    eng::GameObject* root;
    eng::GameObject* window;
};
PanelParts modalPanel(eng::World& w, eng::GameObject* parent, const std::string& name, eng::Vec2 windowSize,
                      const std::string& title, bool shade = true);
// A title bar across the top with a back button on the left.
void topBar(eng::World& w, eng::GameObject* panel, const std::string& title, Action back);

// Binds a member operation of a component through a weak handle (nothing runs once it is gone).
template <class C, class... A>
Action bind(C* target, void (C::*fn)(A...), A... args) {
    eng::Ref<C> ref = target;
    return [ref, fn, args...] {
        if (C* t = ref.get()) (t->*fn)(args...);
    };
}

}  // namespace scenes::menu
