#pragma once
// Interface controls as components. They work headless (tests press buttons and drag sliders
// through these calls); the desktop runtime lays them out, draws them and hit-tests touches.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/vecmath.h"

namespace eng {

class World;
class Material;

// The characters the interface font draws (the runtime bakes exactly these); any other
// character is drawn as "?".
const std::vector<uint32_t>& interfaceCodepoints();
// Decodes the next code point of UTF-8 text (invalid bytes read as '?').
uint32_t nextCodepoint(const std::string& s, size_t& i);
// Whether every character of `utf8` is drawn; the first one that is not goes to `missing`.
bool interfaceFontDraws(const std::string& utf8, uint32_t* missing = nullptr);

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: bottom-left corner
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

// The root of an interface: its children are laid out in reference-resolution units and
// scaled to the window (landscape 1920x1080 by default).
class Canvas : public Component {
  public:
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;  // 0: scale by width, 1: by height
    int sortingOrder = 0;
    // Reference pixels kept clear along the top edge (banners, a phone's notch): the canvas'
    // children are laid out in the area below.
    float topInset = 0;
    // False: the canvas' controls keep their laid-out size on a phone (an ad's own view, drawn at
    // the size its service gives it); touch areas still grow to a thumb's size.
    bool growControls = true;
    float scaleFactor(Vec2 screenSize) const;
    // The area the children are laid out in: the screen less the safe-area insets of the
    // World's screen and the top inset.
    Rect layoutRect(Vec2 screenSize) const;
    // How much a direct child's subtree is enlarged on a screen of known density so that its
    // controls reach the minimum physical size, as far as they stay inside the layout area and
    // clear of what they were clear of (1 on a desktop window). Worked out once per frame and
    // screen size.
    float zoomFor(const GameObject& child, Vec2 screenSize) const;

  private:
    mutable std::map<const GameObject*, float> zoom_;
    mutable long zoomFrame_ = -1;
    mutable Vec2 zoomScreen_;
};

// Where a control sits inside its parent's rectangle.
class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // The rectangle in screen pixels (origin bottom-left) for a screen of the given size.
    Rect screenRect(Vec2 screenSize) const;
    // Where a finger reaches the control: its rectangle, and on a screen of known density (a
    // phone) at least the minimum physical size about its centre, kept inside the safe area.
    Rect touchRect(Vec2 screenSize) const;
    // Laid out with `zoom` for the subtree under `zoomRoot` and no growth of controls (how the
    // canvas works out its zoom).
    Rect screenRectZoomed(Vec2 screenSize, const GameObject* zoomRoot, float zoom) const;
    // Helper for scene code: anchor to one point of the parent with a fixed size.
    void place(Vec2 anchor, Vec2 position, Vec2 size) {
        anchorMin = anchorMax = anchor;
        anchoredPosition = position;
        sizeDelta = size;
    }
    void stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }
};

// Pixels per reference unit for the object: its canvas's scale times the zoom of its panel.
float interfaceScale(const GameObject& o, Vec2 screenSize);

// Whether the object is something a finger presses: a selectable control or a pointer handler.
bool isTouchControl(const GameObject& o);

struct PointerEventData {
    int pointerId = 0;
    Vec2 position;            // screen pixels, origin bottom-left
    Vec2 delta;               // movement since the last event of this pointer
    Vec2 pressPosition;       // where the pointer went down
    Vec2 screen{1920, 1080};  // the screen the positions are in
};

// Implemented by components that want raw pointer events of the control they sit on.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerEventData&) {}
    virtual void onPointerUp(const PointerEventData&) {}
    virtual void onDrag(const PointerEventData&) {}
    virtual void onBeginDrag(const PointerEventData&) {}
    virtual void onEndDrag(const PointerEventData&) {}
};

enum class TextAlign { Left, Center, Right };

class Text : public Component {
  public:
    std::string text;
    float fontSize = 36;
    Color color = Color::white();
    TextAlign alignment = TextAlign::Center;
    bool bold = false;
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Component {
  public:
    Color color = Color::white();
    std::string sprite;  // resource path of a picture; empty: a plain rounded panel
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;
    bool raycastTarget = true;
    float cornerRadius = 16;
    // Optional drawing material. Its int "_StencilComp" (the usual compare numbering: 3 equal,
    // 6 not equal, 8 always) says where the picture shows relative to the masks around it;
    // without one the picture shows inside its masks only.
    std::shared_ptr<Material> material;
    // The material the interface draws with (an image may make its own, e.g. an inverted mask).
    virtual std::shared_ptr<Material> materialForRendering() const { return material; }
};

// Clips the drawing and the pointer hits of its object's descendants to its own rectangle.
// Masks nest: a descendant shows only where all masks above it overlap.
class RectMask : public Component {};

// A scroll view: its object is the visible window, `content` (a child, anchored at the
// window's centre) moves when a finger drags anywhere inside, and keeps moving with inertia
// after a flick. Buttons inside the content still take taps; a press that turns into a drag
// scrolls instead of pressing.
class ScrollRect : public Component, public PointerHandler {
  public:
    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = false;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the flick speed kept after one second
    // The normalised position whenever it changes: x 0 at the content's left edge, 1 at its
    // right; y 1 at its top, 0 at its bottom.
    Event<Vec2> onValueChanged;

    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 p);
    // Moves the content by `delta` reference units (clamped to its ends).
    void scrollBy(Vec2 delta);
    Vec2 velocity() const { return velocity_; }
    void stopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    void onBeginDrag(const PointerEventData& e) override;
    void onDrag(const PointerEventData& e) override;
    void onEndDrag(const PointerEventData& e) override;

  protected:
    void onUpdate() override;

  private:
    Vec2 range() const;  // how far the content may move from the centre, each way
    float pixelsPerUnit() const;
    void moveTo(Vec2 anchored);
    Vec2 screen_{0, 0};  // of the last pointer event; the canvas' reference size before one
    Vec2 velocity_{};
    Vec2 lastDragDelta_{};
    bool dragging_ = false;
};

// The common part of pressable controls.
class Selectable : public Component {
  public:
    bool interactable = true;
    bool pressed() const { return pressed_; }
    bool isInteractable() const { return interactable && isActiveAndEnabled(); }
    // Called by the input layer.
    virtual void pointerDown(const PointerEventData& e);
    virtual void pointerUp(const PointerEventData& e, bool inside);
    virtual void drag(const PointerEventData&) {}

  protected:
    bool pressed_ = false;
};

class Button : public Selectable {
  public:
    Event<> onClick;
    // A tap: runs the handlers when the button can be pressed now.
    void click();
    void pointerUp(const PointerEventData& e, bool inside) override;
};

class Slider : public Selectable {
  public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    float value() const { return value_; }
    // Clamps to [minValue, maxValue]; handlers run when the value changes.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    // The runtime passes the pointer's position across the slider's width (0..1).
    void dragTo(float normalized);

  private:
    float clampValue(float v) const;
    float value_ = 0;
};

class Toggle : public Selectable {
  public:
    Event<bool> onValueChanged;
    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on) { isOn_ = on; }
    void pointerUp(const PointerEventData& e, bool inside) override;

  private:
    bool isOn_ = false;
};

class InputField : public Selectable {
  public:
    std::string placeholder;
    int characterLimit = 0;  // 0: no limit
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void setText(const std::string& t);
    void typeText(const std::string& t);  // appends, as the keyboard does
    void backspace();
    void endEdit() {
        onEndEdit.invoke(text_);
        focused_ = false;
    }
    bool focused() const { return focused_; }
    void focus() { focused_ = true; }
    void pointerUp(const PointerEventData& e, bool inside) override;

  private:
    std::string text_;
    bool focused_ = false;
};

// A burst of small images (coins flying to the counter). Headless it counts its plays.
class ParticleImage : public Component {
  public:
    float duration = 1.0f;
    int particles = 20;
    Color color{1, 0.85f, 0.2f, 1};
    void play();
    bool isPlaying() const;
    int playCount() const { return plays_; }
    double startedAt() const { return startedAt_; }

  private:
    int plays_ = 0;
    double startedAt_ = -1e9;
};

// The interface objects of every active canvas in the order they are drawn (back to front):
// canvases by sorting order, then each canvas's hierarchy depth-first, parents before children.
// Hit-testing walks the same list from the end.
std::vector<GameObject*> interfaceDrawOrder(const World& world);

}  // namespace eng
