/*
 * Collects touch, mouse, key, text, controller and sensor feeds and turns them into a state that
 * game code can poll. Most feed calls only queue an event or add to a pending total, which
 * beforeUpdate drains to produce the down, up and delta values that hold until its next run. Held
 * mouse buttons and the cursor position are the exception and change as soon as they are fed.
 * Touch can drive the mouse and the mouse can drive touch, with mouseHeld_ and mouseFinger_
 * deciding which of the two is in charge. Touch events that were applied are replayed to the
 * interface last, once the polled state is complete.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/input/ui_events.h"

namespace eng {

namespace {
const Touch kNoTouch{};

// Lands exactly on the target when it is within one step, so the value cannot overshoot and
// jitter: 0.95 toward 1 with step 0.06 gives 1, while 0.5 gives 0.56.
float moveToward(float v, float target, float step) {
    if (std::fabs(target - v) <= step) return target;
    return v + (target > v ? step : -step);
}

// Cuts without rescaling, so the output jumps at the edge: 0.19 becomes 0 but 0.2 stays 0.2.
float deadZone(float v) {
    return std::fabs(v) < 0.2f ? 0.0f : v;
}
}  // namespace

Input::Input() : events_(std::make_unique<UIEventSystem>()) {}
Input::~Input() = default;

// Null when no Input system has been added to this world; ensure() is the variant that creates
// one.
Input* Input::of(const World& world) {
    return world.system<Input>();
}

Input& Input::ensure(World& world) {
    if (auto* in = of(world)) return *in;
    return world.addSystem<Input>();
}

// An index out of range yields a shared default Touch instead of failing. A valid result refers
// into touches_, which beforeUpdate erases from and appends to, so do not keep it across frames.
const Touch& Input::getTouch(int index) const {
    if (index < 0 || index >= touchCount()) return kNoTouch;
    return touches_[static_cast<size_t>(index)];
}

// Follows the feed at once, whereas the Down and Up queries below change only in beforeUpdate. A
// click that starts and ends between two frames therefore shows as down and up together, but not
// as held.
bool Input::getMouseButton(int b) const {
    return b >= 0 && b < 3 && mouseHeld_[b];
}
bool Input::getMouseButtonDown(int b) const {
    return b >= 0 && b < 3 && mouseDown_[b];
}
bool Input::getMouseButtonUp(int b) const {
    return b >= 0 && b < 3 && mouseUp_[b];
}
bool Input::getKey(const std::string& n) const {
    return held_.count(n) > 0;
}
bool Input::getKeyDown(const std::string& n) const {
    return down_.count(n) > 0;
}
bool Input::getKeyUp(const std::string& n) const {
    return up_.count(n) > 0;
}

float Input::getAxisRaw(const std::string& name) const {
    // Two keys for the same direction count once and opposite directions cancel: "left" with "d"
    // gives 0.
    auto keyAxis = [this](const char* neg1, const char* neg2, const char* pos1, const char* pos2) {
        float v = 0;
        if (getKey(pos1) || getKey(pos2)) v += 1;
        if (getKey(neg1) || getKey(neg2)) v -= 1;
        return v;
    };
    auto pad = [this](const char* axis) {
        auto it = controller_.find(axis);
        return it == controller_.end() ? 0.0f : deadZone(it->second);
    };
    // The clamp keeps key and stick together within one unit: "d" (1) plus a stick at 0.5 gives 1,
    // not 1.5. The mouse axes below are deltas and stay unclamped.
    if (name == "Horizontal") return clampf(keyAxis("left", "a", "right", "d") + pad("leftx"), -1, 1);
    if (name == "Vertical") return clampf(keyAxis("down", "s", "up", "w") + pad("lefty"), -1, 1);
    if (name == "Mouse X") return mouseDelta_.x * 0.1f + pad("rightx") * 0.5f;
    if (name == "Mouse Y") return mouseDelta_.y * 0.1f + pad("righty") * 0.5f;
    if (name == "Mouse ScrollWheel") return scroll_.y * 0.1f;
    return 0;
}

// Only the axes that updateAxes smooths have an entry; other names, and calls before the first
// update, fall back to the raw value.
float Input::getAxis(const std::string& name) const {
    auto it = smoothed_.find(name);
    return it == smoothed_.end() ? getAxisRaw(name) : it->second;
}

// ---- Feed

void Input::touchDown(int f, Vec2 p) {
    queue_.push_back({Pending::Down, f, p});
    // One finger at a time acts as the left button, and only while that button is not already
    // held. mouseButton sets mouseHeld_[0] before it calls touchDown, so a finger made from the
    // mouse fails this test and does not feed back into the mouse.
    if (simulateMouseWithTouches && f > kMirrorFinger && mouseFinger_ < 0 && !mouseHeld_[0]) {
        mouseFinger_ = f;
        pendingMouseDelta_ += p - mousePosition_;
        mousePosition_ = p;
        pendingButtons_.push_back({0, true});
        mouseHeld_[0] = true;
    }
}

void Input::touchMove(int f, Vec2 p) {
    queue_.push_back({Pending::Move, f, p});
    if (f == mouseFinger_) {
        pendingMouseDelta_ += p - mousePosition_;
        mousePosition_ = p;
    }
}

void Input::touchUp(int f, Vec2 p) {
    queue_.push_back({Pending::Up, f, p});
    if (f == mouseFinger_) {
        mousePosition_ = p;
        pendingButtons_.push_back({0, false});
        mouseHeld_[0] = false;
        mouseFinger_ = -1;
    }
}

void Input::touchCancel(int f) {
    queue_.push_back({Pending::Cancel, f, {}});
    if (f == mouseFinger_) {
        pendingButtons_.push_back({0, false});
        mouseHeld_[0] = false;
        mouseFinger_ = -1;
    }
}

// Deltas add up between frames, so several moves report their whole path: 10 to 14 to 20 gives 10.
void Input::mouseMove(Vec2 p) {
    pendingMouseDelta_ += p - mousePosition_;
    mousePosition_ = p;
    if (mouseAsTouch && mouseHeld_[0]) {
        touchMove(kMouseFinger, p);
        if (mirrorActive_) touchMove(kMirrorFinger, screenSize_ - p);
    }
}

void Input::mouseButton(int button, bool down) {
    if (button < 0 || button > 2) return;
    pendingButtons_.push_back({button, down});
    // Held state follows at once so moves between now and the frame are routed as drags.
    mouseHeld_[button] = down;
    if (button != 0 || !mouseAsTouch) return;
    if (down) {
        touchDown(kMouseFinger, mousePosition_);
        // The key may have been pressed since the last frame and still be waiting in pendingKeys_,
        // so both places are checked. The result is kept until release, so letting go of the key
        // mid-drag still lifts the second finger.
        mirrorActive_ = held_.count(pinchKey) > 0 ||
                        std::any_of(pendingKeys_.begin(), pendingKeys_.end(),
                                    [this](auto& k) { return k.first == pinchKey && k.second; });
        // The second finger is the cursor reflected through the screen centre: on an 800 by 600
        // screen, (300, 200) gives (500, 400). Dragging away from the centre thus spreads the
        // pair.
        if (mirrorActive_) touchDown(kMirrorFinger, screenSize_ - mousePosition_);
    } else {
        touchUp(kMouseFinger, mousePosition_);
        if (mirrorActive_) touchUp(kMirrorFinger, screenSize_ - mousePosition_);
        mirrorActive_ = false;
    }
}

void Input::key(const std::string& name, bool down) {
    pendingKeys_.push_back({name, down});
}
void Input::textEntered(const std::string& utf8) {
    pendingText_ += utf8;
}
void Input::controllerAxis(const std::string& axis, float value) {
    // The value stays until the next report for this axis or until releaseAll clears it.
    controller_[axis] = clampf(value, -1, 1);
}

// From the first reading on, updateAxes takes the sensor value and no longer computes tilt from
// keys.
void Input::sensorAcceleration(Vec3 g) {
    sensorPresent_ = true;
    sensorValue_ = g;
}

// Queues releases rather than wiping the state, so the next beforeUpdate still reports key-ups,
// button-ups and canceled touches. touchCancel only appends to queue_, so touches_ does not change
// while it is being walked.
void Input::releaseAll() {
    for (auto& t : touches_)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) touchCancel(t.fingerId);
    for (auto& k : held_) pendingKeys_.push_back({k, false});
    for (int b = 0; b < 3; ++b)
        if (mouseHeld_[b]) {
            pendingButtons_.push_back({b, false});
            mouseHeld_[b] = false;
        }
    mirrorActive_ = false;
    mouseFinger_ = -1;
    controller_.clear();
}

// ---- The frame

void Input::applyTouch(const Pending& e, std::vector<Pending>& deferred, std::set<int>& begunNow) {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.fingerId == e.finger; });
    // Once one event of a finger is deferred, its later ones must follow or they would overtake
    // it. Down, Move, Up in one frame gives Began with the move's delta, then Ended in the next
    // frame.
    bool deferFinger =
        std::any_of(deferred.begin(), deferred.end(), [&](auto& d) { return d.finger == e.finger; });
    // A finger that went down this frame keeps its Began phase for the whole frame: its lift
    // (and anything after it) waits for the next frame so no phase is ever skipped.
    if (deferFinger || (begunNow.count(e.finger) && (e.kind == Pending::Up || e.kind == Pending::Cancel))) {
        deferred.push_back(e);
        return;
    }
    bool ended =
        it != touches_.end() && (it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled);
    switch (e.kind) {
        case Pending::Down:
            // The same finger came down again in the frame it lifted. Its old entry must stay
            // visible as Ended until the next beforeUpdate erases it, so the new touch waits.
            if (ended) {
                deferred.push_back(e);
                return;
            }
            if (it == touches_.end()) {
                Touch t;
                t.fingerId = e.finger;
                t.position = t.rawPosition = e.position;
                t.phase = TouchPhase::Began;
                touches_.push_back(t);
                begunNow.insert(e.finger);
                break;
            }
            [[fallthrough]];  // a second "down" of a held finger is a move
        case Pending::Move:
            if (it == touches_.end() || ended) return;
            // Adds up over all of the frame's events, so position minus deltaPosition is where the
            // finger stood when the frame began, or where it landed if it is new. The pinch code
            // relies on this.
            it->deltaPosition += e.position - it->position;
            it->position = e.position;
            // Began outranks Moved, so a finger that lands and moves in one frame is still seen as
            // new.
            if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
            break;
        case Pending::Up:
        case Pending::Cancel:
            if (it == touches_.end() || ended) return;
            if (e.kind == Pending::Up) {
                it->deltaPosition += e.position - it->position;
                it->position = e.position;
            }
            it->phase = e.kind == Pending::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            break;
    }
    // Reached only by events that took effect. Ignored ones returned earlier, and deferred ones
    // arrive here in the frame that applies them.
    processed_.push_back(e);
}

// Must run after the pending keys are applied, since getAxisRaw reads held_.
void Input::updateAxes(float dt) {
    for (const char* axis : {"Horizontal", "Vertical"}) {
        float raw = getAxisRaw(axis);
        float& v = smoothed_[axis];
        if (raw != 0 && v != 0 && (raw > 0) != (v > 0)) v = 0;  // snap through zero on reversal
        // Three units per second: at dt 0.02 the step is 0.06, so going from 0 to 1 takes about a
        // third of a second.
        v = moveToward(v, raw, 3.0f * dt);
    }
    if (sensorPresent_) {
        acceleration_ = sensorValue_;
    } else {
        // Tilt from keys: "q" and "e" dip the left or right edge.
        float target = (getKey("e") ? 0.5f : 0.0f) - (getKey("q") ? 0.5f : 0.0f);
        float x = moveToward(acceleration_.x, target, 2.0f * dt);
        // z completes a vector of unit length: x = 0.5 gives z of about -0.866, and no tilt gives
        // (0, 0, -1). The max keeps the square root's argument from going negative.
        acceleration_ = {x, 0, -std::sqrt(std::max(0.0f, 1 - x * x))};
    }
}

void Input::beforeUpdate(World& world) {
    float dt = world.time().unscaledDeltaTime();
    // Last frame's lifted fingers are gone; the rest stand still until an event says otherwise.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
        t.deltaTime = dt;
    }

    down_.clear();
    up_.clear();
    std::vector<std::string> typedKeys;
    for (auto& [name, isDown] : pendingKeys_) {
        if (isDown) {
            // insert reports whether the name was new, so a repeated down of a held key does not
            // count as a fresh press. It still goes into typedKeys, which lets the interface see
            // repeats.
            if (held_.insert(name).second) down_.insert(name);
            typedKeys.push_back(name);
        } else if (held_.erase(name)) {
            up_.insert(name);
        }
    }
    pendingKeys_.clear();

    for (int b = 0; b < 3; ++b) mouseDown_[b] = mouseUp_[b] = false;
    for (auto& [b, isDown] : pendingButtons_) (isDown ? mouseDown_ : mouseUp_)[b] = true;
    pendingButtons_.clear();
    mouseDelta_ = pendingMouseDelta_;
    pendingMouseDelta_ = {};
    // Held through the frame: a press or a release this frame moves nothing yet.
    secondaryDrag_ = mouseHeld_[1] && !mouseDown_[1] ? mouseDelta_ : Vec2{};
    scroll_ = pendingScroll_;
    pendingScroll_ = {};

    processed_.clear();
    std::vector<Pending> deferred;
    std::set<int> begunNow;
    auto events = std::move(queue_);
    queue_.clear();
    for (auto& e : events) applyTouch(e, deferred, begunNow);
    // Deferred events become the head of the next frame's queue, so anything fed from here on
    // lines up behind them.
    queue_ = std::move(deferred);

    updateAxes(dt);

    pinching_ = false;
    pinchDelta_ = 0;
    // A finger that has just landed has no position from the previous frame to compare with, so
    // pinching starts one frame after the second touch.
    if (touches_.size() == 2 && touches_[0].phase != TouchPhase::Began &&
        touches_[1].phase != TouchPhase::Began) {
        const Touch& a = touches_[0];
        const Touch& b = touches_[1];
        float now = (a.position - b.position).length();
        float before = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).length();
        pinching_ = true;
        // Positive when the fingers spread: with one still at (0, 0) and the other going from (80,
        // 0) to (100, 0), the result is 100 - 80 = 20.
        pinchDelta_ = now - before;
    }

    // The interface sees the same events, in order.
    for (auto& e : processed_) {
        switch (e.kind) {
            case Pending::Down:
                events_->pointerDown(world, e.finger, e.position, screenSize_);
                break;
            case Pending::Move:
                events_->pointerMove(world, e.finger, e.position, screenSize_);
                break;
            case Pending::Up:
                events_->pointerUp(world, e.finger, e.position, screenSize_);
                break;
            case Pending::Cancel:
                events_->pointerCancel(world, e.finger, screenSize_);
                break;
        }
    }
    if (!pendingText_.empty()) events_->text(pendingText_);
    pendingText_.clear();
    // Typed keys go out after the entered text and in the order they were pressed, including keys
    // already released within this frame.
    for (auto& k : typedKeys) events_->key(k);
}

}  // namespace eng
