#pragma once
// A phone's screen for a headless World: the density, safe area and touch-only input the
// window's phone mode sets, taps through real touches, and a check of every control on screen.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/ui_events.h"
#include "engine/platform/gl_window.h"
#include "engine/platform/renderer.h"
#include "engine/platform/window_loop.h"
#include "engine/ui/controls.h"

namespace phone_test {

struct Phone {
    const char* name;
    int width, height;
    float dpi;
};
inline const Phone kPhones[] = {{"Tall440", 2340, 1080, 440}, {"Small320", 1600, 720, 320}};

inline eng::Vec2 usePhone(eng::World& world, const Phone& p) {
    world.app().screen = eng::phoneScreenMetrics({p.width, p.height, p.dpi});
    auto& input = eng::Input::ensure(world);
    eng::Vec2 size{static_cast<float>(p.width), static_cast<float>(p.height)};
    input.setScreenSize(size);
    input.mouseAsTouch = false;
    return size;
}

// Every control on screen that is smaller than the minimum size or reaches outside the safe area.
inline std::vector<std::string> layoutProblems(const eng::World& world, eng::Vec2 screen) {
    std::vector<std::string> out;
    const auto& m = world.app().screen;
    eng::Rect safe{m.insetLeft, m.insetBottom, screen.x - m.insetLeft - m.insetRight,
                   screen.y - m.insetBottom - m.insetTop};
    for (auto* o : eng::interfaceDrawOrder(world)) {
        auto* rt = o->getComponent<eng::RectTransform>();
        if (!rt || !eng::isTouchControl(*o) || o->getComponent<eng::Canvas>()) continue;
        eng::Rect r = rt->touchRect(screen);
        char line[160];
        float mm = std::min(r.width, r.height) / m.pixelsPerMm();
        if (mm < m.minControlMm - 0.01f) {
            std::snprintf(line, sizeof line, "%s is %.1f mm", o->name.c_str(), mm);
            out.push_back(line);
        }
        const float e = 0.5f;
        if (r.x < safe.x - e || r.y < safe.y - e || r.x + r.width > safe.x + safe.width + e ||
            r.y + r.height > safe.y + safe.height + e) {
            std::snprintf(line, sizeof line, "%s outside the safe area (%.0f,%.0f %.0fx%.0f)",
                          o->name.c_str(), r.x, r.y, r.width, r.height);
            out.push_back(line);
        }
    }
    return out;
}

// A finger on the centre of the active control of that name, lifted on the next frame. False
// when no such control is on screen or another one takes the touch.
inline bool tap(eng::World& world, const std::string& name, int finger = 7, std::string* why = nullptr) {
    auto* o = world.find(name);
    auto* rt = o ? o->getComponent<eng::RectTransform>() : nullptr;
    if (!rt) {
        if (why) *why = "no active control of that name";
        return false;
    }
    auto& input = eng::Input::ensure(world);
    eng::Vec2 c = rt->screenRect(input.screenSize()).center();
    auto* hit = input.events().controlAt(world, c, input.screenSize());
    if (!hit || (hit != o && !hit->transform().isChildOf(&o->transform()))) {
        if (why) {
            *why = "the touch reaches " + (hit ? hit->name : std::string("nothing")) + "; under it:";
            for (auto* h : input.events().raycastAll(world, c, input.screenSize())) *why += " " + h->name;
        }
        return false;
    }
    input.touchDown(finger, c);
    world.step(0.02f);
    input.touchUp(finger, c);
    world.step(0.02f);
    return true;
}

// Draws the World on the phone's screen through OpenGL ES into a PNG (a hidden window).
inline bool shoot(eng::World& world, const Phone& p, const std::string& path) {
    eng::GlWindow window;
    eng::WindowSpec setup;
    setup.width = p.width;
    setup.height = p.height;
    setup.hidden = true;
    setup.vsync = false;
    setup.gles = true;
    if (!window.create(setup)) return false;
    eng::FrameRenderer renderer;
    renderer.renderScale = eng::renderScaleForDpi(p.dpi);
    renderer.render(world, p.width, p.height);
    return eng::savePng(path, p.width, p.height, renderer.readPixels(p.width, p.height));
}

}  // namespace phone_test
