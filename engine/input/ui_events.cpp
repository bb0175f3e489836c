/*
 * Finds the interface object under a finger and turns pointer events into calls on its Selectable,
 * its pointer handlers and its slider. pointerDown does the search and records the result per
 * finger in presses_; later moves go to that recorded control, whatever lies under the finger by
 * then. Lifting and cancelling share one path, which removes the record. Moves and releases of a
 * finger without a record do nothing, so a down has to come first. An input field still focused
 * after a release is kept in focused_ and receives text and keys.
 */
#include "engine/input/ui_events.h"

#include <algorithm>

#include "engine/core/world.h"

namespace eng {

namespace {
// Catches pointers: pressable controls, pointer handlers and pictures or panels marked as
// targets (a panel over a button keeps the button from being pressed through it).
bool catchesPointers(const GameObject* o) {
    // Whether the control is interactable is not asked, so one that cannot be pressed still covers
    // what lies behind it.
    if (o->getComponent<Selectable>()) return true;
    if (auto* img = o->getComponent<Image>(); img && img->isActiveAndEnabled() && img->raycastTarget)
        return true;
    for (auto& c : o->components())
        if (componentAlive(c.get()) && dynamic_cast<PointerHandler*>(c.get())) return true;
    return false;
}

// False when a mask above the object cuts the point away.
bool insideMasks(const GameObject* o, Vec2 p, Vec2 screen) {
    // Starts at the parent, so a mask does not cut its own object. With nested masks the point
    // must lie inside each enabled one.
    for (const GameObject* a = o->parent(); a; a = a->parent()) {
        auto* mask = a->getComponent<RectMask>();
        if (!mask || !mask->isActiveAndEnabled()) continue;
        if (auto* rt = a->getComponent<RectTransform>(); rt && !rt->screenRect(screen).contains(p))
            return false;
    }
    return true;
}

PointerEventData eventData(int finger, Vec2 pos, Vec2 delta, Vec2 press, Vec2 screen) {
    PointerEventData e;
    e.screen = screen;
    e.pointerId = finger;
    e.position = pos;
    e.delta = delta;
    e.pressPosition = press;
    return e;
}
}  // namespace

std::vector<GameObject*> UIEventSystem::raycastAll(const World& world, Vec2 p, Vec2 screen) const {
    std::vector<GameObject*> hits;
    // Controls reached only through their enlarged touch area come after everything drawn
    // under the finger, the nearest first.
    std::vector<std::pair<float, GameObject*>> near;
    // Enlarged touch areas count only when the screen settings ask for a minimum control size.
    const bool grownTouch = world.app().screen.minControlPixels() > 0;
    auto order = interfaceDrawOrder(world);
    // What is drawn last lies on top, so walking the draw order backwards gives the topmost object
    // first.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject* o = *it;
        auto* rt = o->getComponent<RectTransform>();
        if (!rt || o->getComponent<Canvas>()) continue;
        if (!catchesPointers(o)) continue;
        Rect r = rt->screenRect(screen);
        if (!insideMasks(o, p, screen)) continue;  // cut away by a scroll view's window
        if (r.contains(p)) {
            hits.push_back(o);
        } else if (grownTouch && rt->touchRect(screen).contains(p)) {
            // Distance to the nearest edge, 0 between the edges. With r.x = 100 and width 50, p.x
            // = 160 gives max(-60, 0, 10) = 10. The squared distance is enough for ordering.
            float dx = std::max({r.x - p.x, 0.0f, p.x - r.x - r.width});
            float dy = std::max({r.y - p.y, 0.0f, p.y - r.y - r.height});
            near.emplace_back(dx * dx + dy * dy, o);
        }
    }
    // Stable, so of two controls equally near the topmost stays first.
    std::stable_sort(near.begin(), near.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& n : near) hits.push_back(n.second);
    return hits;
}

std::vector<PointerHandler*> UIEventSystem::handlersOf(GameObject* o) {
    std::vector<PointerHandler*> out;
    if (!o) return out;
    for (auto& c : o->components())
        if (componentAlive(c.get()) && c->isActiveAndEnabled())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get())) out.push_back(h);
    return out;
}

// Returns the hit object or its nearest ancestor that can react. The climb stops at a Canvas, so
// handlers on the Canvas itself are not reached.
GameObject* UIEventSystem::handlerObject(GameObject* hit) {
    // A press on a label or icon inside a button reaches the button.
    for (GameObject* o = hit; o; o = o->parent()) {
        if (o->getComponent<Canvas>()) break;
        if (o->getComponent<Selectable>() || !handlersOf(o).empty()) return o;
    }
    return nullptr;
}

GameObject* UIEventSystem::controlAt(const World& world, Vec2 p, Vec2 screen) const {
    auto hits = raycastAll(world, p, screen);
    return hits.empty() ? nullptr : handlerObject(hits.front());
}

bool UIEventSystem::isPointerOverInterface(const World& world, Vec2 p, Vec2 screen) const {
    return !raycastAll(world, p, screen).empty();
}

GameObject* UIEventSystem::pressedControl(int finger) const {
    auto it = presses_.find(finger);
    return it == presses_.end() ? nullptr : it->second.control.get();
}

// Unlike pressedControl, this is also true for a finger that went down on a panel with no control
// to press.
bool UIEventSystem::isFingerOnInterface(int finger) const {
    auto it = presses_.find(finger);
    return it != presses_.end() && it->second.onInterface;
}

void UIEventSystem::sliderTo(GameObject* o, Vec2 p, Vec2 screen) {
    auto* slider = o ? o->getComponent<Slider>() : nullptr;
    auto* rt = o ? o->getComponent<RectTransform>() : nullptr;
    if (!slider || !rt) return;
    Rect r = rt->screenRect(screen);
    // Guards the division below against a slider with no width.
    if (r.width <= 0) return;
    // The fraction along the width: r.x = 200, width 400 and p.x = 300 give 0.25. A finger beyond
    // the ends gives a value below 0 or above 1, which is passed on as it is.
    slider->dragTo((p.x - r.x) / r.width);
}

void UIEventSystem::pointerDown(World& world, int finger, Vec2 p, Vec2 screen) {
    auto hits = raycastAll(world, p, screen);
    GameObject* control = hits.empty() ? nullptr : handlerObject(hits.front());
    // A press outside the focused field ends its editing before the new control hears of the
    // press. A press on the field itself keeps the focus.
    if (auto* f = focused_.get(); f && (!control || control != &f->gameObject()) && f->focused())
        f->endEdit();
    Press press;
    press.control = control;
    press.pressPosition = press.lastPosition = p;
    press.onInterface = !hits.empty();
    // Stored even without a control, so that isFingerOnInterface can answer, and before the
    // callbacks run, so that they can already see the press.
    presses_[finger] = press;
    if (!control) return;
    auto e = eventData(finger, p, {}, p, screen);
    if (auto* s = control->getComponent<Selectable>()) s->pointerDown(e);
    for (auto* h : handlersOf(control)) h->onPointerDown(e);
    // A slider jumps to the finger at once, without waiting for a drag.
    if (control->getComponent<Slider>()) sliderTo(control, p, screen);
}

void UIEventSystem::pointerMove(World& world, int finger, Vec2 p, Vec2 screen) {
    (void)world;
    auto it = presses_.find(finger);
    if (it == presses_.end()) return;
    Press& press = it->second;
    Vec2 delta = p - press.lastPosition;
    press.lastPosition = p;
    GameObject* control = press.control.get();
    if (!control) return;
    auto e = eventData(finger, p, delta, press.pressPosition, screen);
    // Measures the straight line from where the finger went down, not the path travelled: with a
    // threshold of 10, an offset of (6, 8) has length 10 and starts the drag. Once started, it
    // stays a drag even if the finger comes back.
    if (!press.dragging && (p - press.pressPosition).length() >= dragThreshold) {
        press.dragging = true;
        // A button inside a scroll view (or any drag handler) hands the drag to it: the
        // finger scrolls the list and the button is not pressed.
        if (handlersOf(control).empty() && !control->getComponent<Slider>()) {
            for (GameObject* up = control->parent(); up; up = up->parent()) {
                if (up->getComponent<Canvas>()) break;
                if (handlersOf(up).empty()) continue;
                // Passing false ends the button's press as not released inside, since the finger
                // now belongs to the ancestor.
                if (auto* s = control->getComponent<Selectable>()) s->pointerUp(e, false);
                // Storing the ancestor sends the later moves and the release to it as well.
                press.control = up;
                control = up;
                break;
            }
        }
        for (auto* h : handlersOf(control)) h->onBeginDrag(e);
    }
    // Stands before the dragging test, so a slider follows even movements below the threshold.
    if (control->getComponent<Slider>()) sliderTo(control, p, screen);
    if (!press.dragging) return;
    if (auto* s = control->getComponent<Selectable>()) s->drag(e);
    for (auto* h : handlersOf(control)) h->onDrag(e);
}

void UIEventSystem::release(World& world, int finger, Vec2 p, Vec2 screen, bool cancelled) {
    auto it = presses_.find(finger);
    if (it == presses_.end()) return;
    // Copied and erased before the callbacks, so they find the finger already free and nothing
    // depends on the iterator afterwards.
    Press press = it->second;
    presses_.erase(it);
    GameObject* control = press.control.get();
    if (!control) return;
    auto e = eventData(finger, p, p - press.lastPosition, press.pressPosition, screen);
    // The release counts as inside only if a fresh search at the lift point finds the same
    // control. A cancelled touch never does.
    bool inside = !cancelled && controlAt(world, p, screen) == control;
    if (auto* s = control->getComponent<Selectable>()) {
        s->pointerUp(e, inside);
        // Checked after pointerUp, so focus that the field gained in that call is noticed.
        if (auto* field = dynamic_cast<InputField*>(s); field && field->focused()) focused_ = field;
    }
    for (auto* h : handlersOf(control)) h->onPointerUp(e);
    if (press.dragging)
        for (auto* h : handlersOf(control)) h->onEndDrag(e);
}

void UIEventSystem::pointerUp(World& world, int finger, Vec2 p, Vec2 screen) {
    release(world, finger, p, screen, false);
}

// A cancel brings no position, so the last known one is used. For an unknown finger the zero point
// does not matter, as release returns at once.
void UIEventSystem::pointerCancel(World& world, int finger, Vec2 screen) {
    auto it = presses_.find(finger);
    Vec2 p = it == presses_.end() ? Vec2{} : it->second.lastPosition;
    release(world, finger, p, screen, true);
}

void UIEventSystem::text(const std::string& utf8) {
    // The field may have ended its editing while still remembered here, hence the second check.
    if (auto* f = focused_.get(); f && f->focused()) f->typeText(utf8);
}

void UIEventSystem::key(const std::string& name) {
    auto* f = focused_.get();
    if (!f || !f->focused()) return;
    if (name == "backspace") f->backspace();
    if (name == "return" || name == "keypad enter" || name == "escape") f->endEdit();
}

}  // namespace eng
