/*
 * Scrolls a content rectangle behind a view by dragging, by flick and by normalised position.
 * Every move ends in moveTo, which clamps the offset to range() and tells the listeners. Drag
 * events arrive in screen pixels and are divided by pixelsPerUnit, so offsets and velocity are in
 * reference units.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/controls.h"

namespace eng {

float ScrollRect::pixelsPerUnit() const {
    auto* canvas = gameObject().getComponentInParent<Canvas>();
    Vec2 screen = screen_.x > 0 ? screen_ : canvas ? canvas->referenceResolution : Vec2{1920, 1080};
    float k = interfaceScale(gameObject(), screen);
    return k > 0 ? k : 1;
}

// Content 3000 wide in a view 1000 wide may move 1000 either way; content smaller than the view
// gets 0 and stays centred.
Vec2 ScrollRect::range() const {
    auto* view = gameObject().getComponent<RectTransform>();
    RectTransform* c = content.get();
    if (!view || !c) return {};
    auto* canvas = gameObject().getComponentInParent<Canvas>();
    Vec2 screen = screen_.x > 0 ? screen_ : canvas ? canvas->referenceResolution : Vec2{1920, 1080};
    float k = pixelsPerUnit();
    Rect r = view->screenRect(screen);
    Vec2 viewSize{r.width / k, r.height / k};
    return {horizontal ? std::max(0.0f, (c->sizeDelta.x - viewSize.x) * 0.5f) : 0.0f,
            vertical ? std::max(0.0f, (c->sizeDelta.y - viewSize.y) * 0.5f) : 0.0f};
}

Vec2 ScrollRect::normalizedPosition() const {
    RectTransform* c = content.get();
    if (!c) return {0, 1};
    Vec2 rg = range();
    Vec2 p = c->anchoredPosition;
    float x = rg.x > 0 ? (rg.x - p.x) / (2 * rg.x) : 0.0f;
    float y = rg.y > 0 ? 1 - (p.y + rg.y) / (2 * rg.y) : 1.0f;
    return {clamp01(x), clamp01(y)};
}

// Inverse of normalizedPosition: with a range of 1000, x 0 puts the content at +1000, showing its
// left edge, and x 1 at -1000.
void ScrollRect::setNormalizedPosition(Vec2 n) {
    Vec2 rg = range();
    moveTo({rg.x - clamp01(n.x) * 2 * rg.x, (1 - clamp01(n.y)) * 2 * rg.y - rg.y});
}

void ScrollRect::moveTo(Vec2 anchored) {
    RectTransform* c = content.get();
    if (!c) return;
    Vec2 rg = range();
    Vec2 next = c->anchoredPosition;
    if (horizontal) next.x = std::clamp(anchored.x, -rg.x, rg.x);
    if (vertical) next.y = std::clamp(anchored.y, -rg.y, rg.y);
    if (next.x == c->anchoredPosition.x && next.y == c->anchoredPosition.y) {
        velocity_ = {};  // at an end: a flick stops there
        return;
    }
    // Stored before the event, so handlers already see the new position.
    c->anchoredPosition = next;
    onValueChanged.invoke(normalizedPosition());
}

void ScrollRect::scrollBy(Vec2 delta) {
    if (RectTransform* c = content.get()) moveTo(c->anchoredPosition + delta);
}

void ScrollRect::onBeginDrag(const PointerEventData& e) {
    screen_ = e.screen;
    dragging_ = true;
    velocity_ = {};
    lastDragDelta_ = {};
}

void ScrollRect::onDrag(const PointerEventData& e) {
    screen_ = e.screen;
    float k = pixelsPerUnit();
    Vec2 d{horizontal ? e.delta.x / k : 0.0f, vertical ? e.delta.y / k : 0.0f};
    lastDragDelta_ = d;
    scrollBy(d);
}

void ScrollRect::onEndDrag(const PointerEventData&) {
    dragging_ = false;
    float dt = world().time().unscaledDeltaTime();
    // Units per second from the last drag step: 12 units in a 0.02 s frame give 600. A zero frame
    // time gives no flick instead of a division by zero.
    velocity_ = inertia && dt > 0 ? lastDragDelta_ * (1.0f / dt) : Vec2{};
}

void ScrollRect::onUpdate() {
    if (dragging_ || (velocity_.x == 0 && velocity_.y == 0)) return;
    float dt = world().time().unscaledDeltaTime();
    scrollBy(velocity_ * dt);
    // Raising the rate to dt makes the slowdown independent of frame rate: two half-second steps
    // keep 0.135 of the speed, as one full second does.
    velocity_ = velocity_ * std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
    if (velocity_.length() < 1.0f) velocity_ = {};
}

}  // namespace eng
