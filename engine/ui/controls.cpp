/*
 * Holds the behaviour of the interface controls, plus helpers for the font's characters and the
 * draw order. A press follows one path: pointerDown marks an interactable control as pressed, and
 * pointerUp clears the mark and acts only if the press began there and ends inside. Setters that
 * notify store the new value before invoking the event, and stay silent when nothing changed, so a
 * listener may set the same value again without looping.
 */
#include "engine/ui/controls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"

namespace eng {

const std::vector<uint32_t>& interfaceCodepoints() {
    static const std::vector<uint32_t> cps = [] {
        std::vector<uint32_t> v;
        for (uint32_t c = 32; c < 127; ++c) v.push_back(c);
        for (uint32_t c = 160; c < 256; ++c) v.push_back(c);
        // Dashes, bullet, ellipsis, euro, the four arrows, star, check, cross, times.
        for (uint32_t c : {0x2013u, 0x2014u, 0x2022u, 0x2026u, 0x20ACu, 0x2190u, 0x2191u, 0x2192u, 0x2193u,
                           0x2605u, 0x2713u, 0x2715u, 0x00D7u})
            v.push_back(c);
        // Symbols the driving HUD draws as icons: pause, steering arrows, nitro, settings, swap.
        for (uint32_t c : {0x2016u, 0x25C0u, 0x25B6u, 0x26A1u, 0x2699u, 0x21C4u}) v.push_back(c);
        return v;
    }();
    return cps;
}

// Needs i < s.size() and moves i past what it read. The lead byte gives the number of following
// bytes, and each adds six bits: E2 82 AC starts as 2, becomes 0x82, then 0x20AC. Malformed input
// yields '?'.
uint32_t nextCodepoint(const std::string& s, size_t& i) {
    auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80) return b;
    int extra = (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) return '?';
    uint32_t cp = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so the next call starts on it.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return '?';
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

bool interfaceFontDraws(const std::string& utf8, uint32_t* missing) {
    const auto& cps = interfaceCodepoints();
    for (size_t i = 0; i < utf8.size();) {
        const size_t at = i;
        uint32_t cp = nextCodepoint(utf8, i);
        // A '?' that does not come from a real '?' byte marks malformed text, which is reported as
        // not drawable.
        const bool decoded = cp != '?' || utf8[at] == '?';
        if (cp == '\n') continue;
        if (!decoded || std::find(cps.begin(), cps.end(), cp) == cps.end()) {
            if (missing) *missing = cp;
            return false;
        }
    }
    return true;
}

void Selectable::pointerDown(const PointerEventData&) {
    if (isInteractable()) pressed_ = true;
}

void Selectable::pointerUp(const PointerEventData&, bool) {
    pressed_ = false;
}

void Button::click() {
    if (isInteractable()) onClick.invoke();
}

// The mark is read before the base class clears it; afterwards there is no telling whether the
// press began here.
void Button::pointerUp(const PointerEventData& e, bool inside) {
    bool was = pressed_;
    Selectable::pointerUp(e, inside);
    if (was && inside) click();
}

float Slider::clampValue(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = clampf(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::setValue(float v) {
    v = clampValue(v);
    if (v == value_) return;
    value_ = v;
    onValueChanged.invoke(value_);
}

void Slider::setValueWithoutNotify(float v) {
    value_ = clampValue(v);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Also holds for a reversed range: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
    return (value_ - minValue) / (maxValue - minValue);
}

void Slider::dragTo(float normalized) {
    if (!isInteractable()) return;
    setValue(lerp(minValue, maxValue, clamp01(normalized)));
}

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    onValueChanged.invoke(isOn_);
}

void Toggle::pointerUp(const PointerEventData& e, bool inside) {
    bool was = pressed_;
    Selectable::pointerUp(e, inside);
    if (was && inside && isInteractable()) setIsOn(!isOn_);
}

void InputField::setText(const std::string& t) {
    std::string v = t;
    if (characterLimit > 0 && static_cast<int>(v.size()) > characterLimit)
        v.resize(static_cast<size_t>(characterLimit));
    if (v == text_) return;
    text_ = v;
    onValueChanged.invoke(text_);
}

void InputField::typeText(const std::string& t) {
    if (isInteractable()) setText(text_ + t);
}

void InputField::backspace() {
    if (!isInteractable() || text_.empty()) return;
    std::string v = text_;
    // Drop one UTF-8 code point.
    size_t i = v.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(v[i]) & 0xC0) == 0x80) --i;
    // The loop has stepped back over continuation bytes to the lead byte, so a two-byte character
    // such as C3 A9 goes as a whole.
    v.erase(i);
    setText(v);
}

void InputField::pointerUp(const PointerEventData& e, bool inside) {
    bool was = pressed_;
    Selectable::pointerUp(e, inside);
    if (was && inside && isInteractable()) focused_ = true;
}

namespace {
// Parents come before their children, so children are drawn on top. An inactive object hides its
// whole branch, while an active one without a RectTransform or Canvas is only passed through.
void collectDrawOrder(GameObject* o, std::vector<GameObject*>& out) {
    if (!o->activeInHierarchy()) return;
    if (o->getComponent<RectTransform>() || o->getComponent<Canvas>()) out.push_back(o);
    for (auto* c : o->children()) collectDrawOrder(c, out);
}
}  // namespace

std::vector<GameObject*> interfaceDrawOrder(const World& world) {
    std::vector<Canvas*> roots;
    for (auto* c : world.findObjectsOfType<Canvas>()) {
        if (!c->isActiveAndEnabled()) continue;
        // A canvas inside another canvas is drawn with its parent.
        const GameObject* p = c->gameObject().parent();
        if (p && p->getComponentInParent<Canvas>()) continue;
        roots.push_back(c);
    }
    // Stable, so canvases with equal sortingOrder keep the order in which they were found.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<GameObject*> out;
    for (auto* c : roots) collectDrawOrder(&c->gameObject(), out);
    return out;
}

void ParticleImage::play() {
    ++plays_;
    startedAt_ = world().time().unscaledTime();
}

// Reads the same unscaled clock that play() stamps, so playing ends by itself once duration has
// passed.
bool ParticleImage::isPlaying() const {
    return world().time().unscaledTime() - startedAt_ < duration;
}

}  // namespace eng
