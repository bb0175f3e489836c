// Where interface rectangles land on the screen: anchors and sizes in reference units scaled by
// the canvas; on a phone's screen also the safe area, a zoom of each panel towards physical
// sizes and a minimum size for every control a thumb must hit.
#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/ui/controls.h"

namespace eng {

namespace {

struct Zoom {
    const GameObject* root = nullptr;  // null: each panel's own zoom
    float value = 1;
};

float overlapArea(const Rect& a, const Rect& b) {
    float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0.5f && h > 0.5f ? w * h : 0;
}

bool inside(const Rect& r, const Rect& area);

// Whether growing `a` (from `a0`) against `b` (from `b0`) makes the two run into each other
// more than they did: what was inside the other stays inside it, anything else does not
// cover more of the other than the growth of both explains.
bool collides(const Rect& a0, const Rect& a, const Rect& b0, const Rect& b, float growth) {
    if (inside(a0, b0)) return !inside(a, b);
    if (inside(b0, a0)) return !inside(b, a);
    return overlapArea(a, b) > overlapArea(a0, b0) * growth + 1.0f;
}

// The object right below the canvas that `o` belongs to (o itself when it sits there).
const GameObject* panelOf(const GameObject& o) {
    const GameObject* cur = &o;
    while (cur->parent() && !cur->parent()->getComponent<Canvas>()) cur = cur->parent();
    return cur->parent() ? cur : nullptr;
}

Rect keepInside(Rect r, const Rect& area) {
    auto fit = [](float& x, float w, float lo, float hi) {
        if (w >= hi - lo)
            x = lo + (hi - lo - w) * 0.5f;
        else
            x = std::clamp(x, lo, hi - w);
    };
    fit(r.x, r.width, area.x, area.x + area.width);
    fit(r.y, r.height, area.y, area.y + area.height);
    return r;
}

bool inside(const Rect& r, const Rect& area) {
    const float e = 0.5f;
    return r.x >= area.x - e && r.y >= area.y - e && r.x + r.width <= area.x + area.width + e &&
           r.y + r.height <= area.y + area.height + e;
}

// The active controls, and everything else that shows (pictures, text) and may collide with them.
void collect(const GameObject& o, std::vector<const RectTransform*>& controls,
             std::vector<const RectTransform*>& shown) {
    if (!o.activeSelf()) return;
    if (auto* rt = o.getComponent<RectTransform>()) {
        if (isTouchControl(o))
            controls.push_back(rt);
        else if (o.getComponent<Image>() || o.getComponent<Text>())
            shown.push_back(rt);
    }
    for (auto* c : o.children()) collect(*c, controls, shown);
}

const GameObject* r2o(size_t j, const std::vector<const RectTransform*>& controls,
                      const std::vector<const RectTransform*>& shown) {
    return j < controls.size() ? &controls[j]->gameObject() : &shown[j - controls.size()]->gameObject();
}

Rect layout(const RectTransform& rt, Vec2 screen, const Zoom& z) {
    const GameObject& self = rt.gameObject();
    if (auto* canvas = self.getComponent<Canvas>()) return canvas->layoutRect(screen);
    const GameObject* parentObj = self.parent();
    Rect parentRect{0, 0, screen.x, screen.y};
    float s = 1;
    const Canvas* canvas = nullptr;
    if (parentObj) {
        if (auto* prt = parentObj->getComponent<RectTransform>()) parentRect = layout(*prt, screen, z);
        canvas = self.getComponentInParent<Canvas>();
        if (canvas) s = canvas->scaleFactor(screen);
    }
    const GameObject* panel = canvas ? panelOf(self) : nullptr;
    if (panel) s *= z.root ? (panel == z.root ? z.value : 1) : canvas->zoomFor(*panel, screen);

    float ax0 = parentRect.x + parentRect.width * rt.anchorMin.x;
    float ay0 = parentRect.y + parentRect.height * rt.anchorMin.y;
    float ax1 = parentRect.x + parentRect.width * rt.anchorMax.x;
    float ay1 = parentRect.y + parentRect.height * rt.anchorMax.y;
    float w = (ax1 - ax0) + rt.sizeDelta.x * s;
    float h = (ay1 - ay0) + rt.sizeDelta.y * s;
    // The pivot sits at the anchor reference point plus the anchored position.
    float px = lerp(ax0, ax1, rt.pivot.x) + rt.anchoredPosition.x * s;
    float py = lerp(ay0, ay1, rt.pivot.y) + rt.anchoredPosition.y * s;
    Rect r{px - w * rt.pivot.x, py - h * rt.pivot.y, w, h};

    return r;
}

}  // namespace

float interfaceScale(const GameObject& o, Vec2 screen) {
    auto* canvas = o.getComponentInParent<Canvas>();
    if (!canvas) return 1;
    const GameObject* panel = panelOf(o);
    return canvas->scaleFactor(screen) * (panel ? canvas->zoomFor(*panel, screen) : 1);
}

bool isTouchControl(const GameObject& o) {
    if (o.getComponent<Selectable>()) return true;
    for (auto& c : o.components())
        if (componentAlive(c.get()) && dynamic_cast<PointerHandler*>(c.get())) return true;
    return false;
}

float Canvas::scaleFactor(Vec2 screen) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    float lw = std::log2(screen.x / referenceResolution.x);
    float lh = std::log2(screen.y / referenceResolution.y);
    return std::exp2(lerp(lw, lh, clamp01(matchWidthOrHeight)));
}

Rect Canvas::layoutRect(Vec2 screen) const {
    const ScreenMetrics& m = world().app().screen;
    Rect r{m.insetLeft, m.insetBottom, screen.x - m.insetLeft - m.insetRight,
           screen.y - m.insetBottom - m.insetTop - topInset * scaleFactor(screen)};
    r.width = std::max(0.0f, r.width);
    r.height = std::max(0.0f, r.height);
    return r;
}

float Canvas::zoomFor(const GameObject& child, Vec2 screen) const {
    float minPx = world().app().screen.minControlPixels();
    if (minPx <= 0 || !growControls) return 1;
    long frame = world().time().frameCount();
    if (frame != zoomFrame_ || screen.x != zoomScreen_.x || screen.y != zoomScreen_.y) {
        zoom_.clear();
        zoomFrame_ = frame;
        zoomScreen_ = screen;
    }
    if (auto it = zoom_.find(&child); it != zoom_.end()) return it->second;
    zoom_[&child] = 1;  // while working it out
    std::vector<const RectTransform*> controls, shown;
    collect(child, controls, shown);
    auto rects = [&](float z) {
        std::vector<Rect> out;
        for (auto* c : controls) out.push_back(c->screenRectZoomed(screen, &child, z));
        for (auto* c : shown) out.push_back(c->screenRectZoomed(screen, &child, z));
        return out;
    };
    const std::vector<Rect> base = rects(1);
    // A panel that is not a full-screen dialog shares the screen with its sibling panels: its
    // controls must not grow into what those show, at the size those grow to themselves (a
    // sibling still being worked out counts as laid out).
    std::vector<Rect> others;
    auto* childRt = child.getComponent<RectTransform>();
    bool modal = child.getComponent<Image>() && childRt && childRt->anchorMin.x <= 0 &&
                 childRt->anchorMin.y <= 0 && childRt->anchorMax.x >= 1 && childRt->anchorMax.y >= 1;
    if (!modal)
        for (auto* sibling : gameObject().children()) {
            if (sibling == &child || !sibling->activeSelf()) continue;
            std::vector<const RectTransform*> oc, os;
            collect(*sibling, oc, os);
            oc.insert(oc.end(), os.begin(), os.end());
            const float siblingZoom = zoomFor(*sibling, screen);
            for (auto* o : oc) others.push_back(o->screenRectZoomed(screen, sibling, siblingZoom));
        }
    float smallest = 1e9f;
    for (size_t i = 0; i < controls.size(); ++i)
        if (base[i].width > 0 && base[i].height > 0)
            smallest = std::min({smallest, base[i].width, base[i].height});
    float zoom = 1;
    if (smallest < minPx) {
        // As large as the controls need, as far as every control stays inside the layout area
        // and nothing runs into a control it was clear of.
        Rect area = layoutRect(screen);
        auto fits = [&](float z) {
            auto r = rects(z);
            for (size_t i = 0; i < controls.size(); ++i) {
                if (!inside(r[i], area) && inside(base[i], area)) return false;
                for (size_t j = 0; j < r.size(); ++j)
                    if (j != i && collides(base[i], r[i], base[j], r[j], z * z) &&
                        !controls[i]->gameObject().transform().isChildOf(
                            &r2o(j, controls, shown)->transform()) &&
                        !r2o(j, controls, shown)
                             ->transform()
                             .isChildOf(&controls[i]->gameObject().transform()))
                        return false;
                for (auto& o : others)
                    if (collides(base[i], r[i], o, o, 1)) return false;
            }
            return true;
        };
        float lo = 1, hi = std::min(minPx / smallest, 3.0f);
        if (fits(hi)) {
            lo = hi;
        } else {
            for (int i = 0; i < 8; ++i) {
                float mid = (lo + hi) * 0.5f;
                (fits(mid) ? lo : hi) = mid;
            }
        }
        zoom = lo;
    }
    zoom_[&child] = zoom;
    return zoom;
}

Rect RectTransform::screenRect(Vec2 screen) const {
    return layout(*this, screen, {});
}

Rect RectTransform::touchRect(Vec2 screen) const {
    Rect r = screenRect(screen);
    const GameObject& self = gameObject();
    float minPx = self.world().app().screen.minControlPixels();
    auto* canvas = self.getComponentInParent<Canvas>();
    if (minPx <= 0 || !canvas || !isTouchControl(self)) return r;
    // Smaller than a thumb: the touch area grows about the control's centre (as far as the
    // safe area lets it), the picture keeps its size.
    Vec2 c = r.center();
    r.width = std::max(r.width, minPx);
    r.height = std::max(r.height, minPx);
    r.x = c.x - r.width * 0.5f;
    r.y = c.y - r.height * 0.5f;
    return keepInside(r, canvas->layoutRect(screen));
}

Rect RectTransform::screenRectZoomed(Vec2 screen, const GameObject* zoomRoot, float zoom) const {
    return layout(*this, screen, {zoomRoot, zoom});
}

}  // namespace eng
