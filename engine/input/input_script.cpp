/*
 * Turns a text of timed steps into a list sorted by time and plays it from the World's
 * beforeUpdate hook. beforeUpdate first lifts the fingers whose time is up, then hands the due
 * steps to perform. From there a step takes one of three routes: raw events into the World's
 * Input, pointer events into the script's own event system, or direct calls on a control found by
 * name. A single index marks how far playback has come, and parse appends and re-sorts without
 * moving it, so scripts are to be read before playing starts.
 */
#include "engine/input/input_script.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/controls.h"

namespace eng {

namespace {
constexpr Vec2 kScreen{1920, 1080};
}

bool InputScript::parse(const std::string& source) {
    std::istringstream in(source);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // The cut comes before the words are split, so neither a name nor typed text can hold a
        // '#'. A line with only a comment turns blank and is skipped without a warning.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string at;
        if (!(words >> at)) continue;
        ScriptStep s;
        // The time must be finite because a NaN would break the ordering that the sort below
        // relies on.
        bool ok = at == "at" && (words >> s.at) && std::isfinite(s.at) && (words >> s.action);
        if (ok && s.action == "press") {
            // The rest of the line: the dialogs' buttons have names with spaces.
            std::getline(words >> std::ws, s.target);
            // Drops the blanks left before a removed comment and the '\r' of a Windows line end:
            // "press OK  # go" gives the target "OK". The cast is needed because isspace takes no
            // negative values, which bytes beyond ASCII can be.
            while (!s.target.empty() && std::isspace(static_cast<unsigned char>(s.target.back())))
                s.target.pop_back();
            ok = !s.target.empty();
        } else if (ok && s.action == "tap")
            ok = (words >> s.point.x >> s.point.y) && std::isfinite(s.point.x) && std::isfinite(s.point.y);
        else if (ok && s.action == "drag")
            ok = (words >> s.point.x >> s.point.y >> s.to.x >> s.to.y >> s.value) &&
                 std::isfinite(s.point.x) && std::isfinite(s.point.y) && std::isfinite(s.to.x) &&
                 std::isfinite(s.to.y) && std::isfinite(s.value) && s.value >= 0;
        else if (ok && s.action == "slide")
            ok = (words >> s.target >> s.value) && std::isfinite(s.value);
        else if (ok && s.action == "key") {
            std::string state;
            ok = static_cast<bool>(words >> s.target >> state) && (state == "down" || state == "up");
            // perform reads the state back from the number: above 0 means down.
            s.value = state == "down" ? 1.0f : 0.0f;
        } else if (ok && s.action == "type") {
            ok = static_cast<bool>(words >> s.target);
            // The text may hold spaces and may be missing; a missing one leaves s.text empty and
            // the step still counts as read.
            std::getline(words >> std::ws, s.text);
        } else
            ok = false;
        if (!ok) {
            Log::warning("Input script line " + std::to_string(number) + " not understood: " + line);
            continue;
        }
        steps_.push_back(s);
    }
    // Stable, so steps with the same time play in the order they were written.
    std::stable_sort(steps_.begin(), steps_.end(), [](auto& a, auto& b) { return a.at < b.at; });
    return !steps_.empty();
}

bool InputScript::load(const std::string& path) {
    // A script is typed by hand: a few megabytes is far beyond any real one.
    std::string why;
    auto text = files::readText(path, size_t{4} << 20, &why);
    if (!text) {
        Log::error("Input script " + path + " cannot be read: " + why);
        return false;
    }
    // The result is ignored on purpose of the contract: a readable file without a single step
    // still counts as loaded.
    parse(*text);
    return true;
}

namespace {
// Used by taps and presses; drags take their numbers from nextFinger_, so a tap can play while a
// drag is held.
constexpr int kScriptFinger = 90;
}

// Sends only the down event. lift_ and liftAt_ make the next beforeUpdate send the up at the same
// point.
void InputScript::touch(World& world, Vec2 at) {
    auto& input = Input::ensure(world);
    input.touchDown(kScriptFinger, at);
    lift_ = true;
    liftAt_ = at;
}

void InputScript::beforeUpdate(World& world) {
    double now = world.time().unscaledTime();
    for (auto it = held_.begin(); it != held_.end();) {
        // The small tolerance absorbs rounding: a drag started at 8.0 for 2.5 s is lifted by the
        // frame at 10.5, not the one after.
        if (it->until <= now + 1e-9) {
            Input::ensure(world).touchUp(it->finger, it->at);
            it = held_.erase(it);
        } else {
            ++it;
        }
    }
    // Lifting before the loop lets the next tap reuse the finger in this same frame, with its up
    // queued ahead of the new down.
    if (lift_) {
        Input::ensure(world).touchUp(kScriptFinger, liftAt_);
        lift_ = false;
    }
    // One touch at a time: a step waits while the last finger is still down.
    while (!lift_ && next_ < steps_.size() && steps_[next_].at <= world.time().unscaledTime() + 1e-9)
        perform(world, steps_[next_++]);
}

void InputScript::perform(World& world, const ScriptStep& s) {
    if (s.action == "tap" && throughTouches) {
        Vec2 screen = Input::ensure(world).screenSize();
        // Scales from the reference screen to the real one: (960, 540) on a 1280x720 screen
        // becomes (640, 360).
        touch(world, {s.point.x / kScreen.x * screen.x, s.point.y / kScreen.y * screen.y});
        return;
    }
    if (s.action == "tap") {
        // No scaling here: the point and the screen passed along are both in reference pixels, so
        // they agree.
        events_.pointerDown(world, 0, s.point, kScreen);
        events_.pointerUp(world, 0, s.point, kScreen);
        return;
    }
    if (s.action == "drag") {  // through the input system, as a real finger: the controls see it
        auto& in = Input::ensure(world);
        Vec2 screen = in.screenSize();
        auto scaled = [&](Vec2 p) { return Vec2{p.x / kScreen.x * screen.x, p.y / kScreen.y * screen.y}; };
        // A fresh finger per drag lets several be held at once, such as a joystick and a pedal.
        int finger = nextFinger_++;
        in.touchDown(finger, scaled(s.point));
        in.touchMove(finger, scaled(s.to));
        held_.push_back({finger, scaled(s.to), world.time().unscaledTime() + s.value});
        return;
    }
    if (s.action == "key") {  // held until its "up" step, as a finger on a keyboard key
        Input::ensure(world).key(s.target, s.value > 0);
        return;
    }
    // A missing control only logs a warning. The index has already moved on, so the step is not
    // tried again.
    GameObject* o = world.find(s.target);
    if (!o) {
        Log::warning("Input script: no active control named " + s.target);
        return;
    }
    if (s.action == "press" && throughTouches) {
        auto* rt = o->getComponent<RectTransform>();
        if (!rt) {
            Log::warning("Input script: " + s.target + " is not on the screen");
            return;
        }
        touch(world, rt->screenRect(Input::ensure(world).screenSize()).center());
    } else if (s.action == "press") {
        if (auto* b = o->getComponent<Button>()) {
            if (!b->isInteractable()) Log::warning("Input script: " + s.target + " cannot be pressed now");
            b->click();
        } else if (auto* t = o->getComponent<Toggle>()) {
            if (t->isInteractable()) t->setIsOn(!t->isOn());
        } else {
            Log::warning("Input script: " + s.target + " is not a button");
        }
    } else if (s.action == "slide") {
        if (auto* sl = o->getComponent<Slider>(); sl && sl->isInteractable()) sl->setValue(s.value);
    } else if (s.action == "type") {
        if (auto* f = o->getComponent<InputField>()) {
            f->typeText(s.text);
            f->endEdit();
        }
    }
    Log::info("Input script: " + s.action + " " + s.target);
}

}  // namespace eng
