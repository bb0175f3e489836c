#pragma once
// Per-frame input state, owned by the World as a system. The platform layer (and tests) feed
// raw events through the "feed" calls below; at the start of each frame's update (the systems'
// beforeUpdate) the queued events become this frame's touches, keys and axes, and the
// interface event system delivers pointer events to the controls under the fingers.
//
// Positions are screen pixels with the origin at the bottom-left, like RectTransform rects.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/system.h"
#include "engine/core/vecmath.h"

namespace eng {

class World;
class UIEventSystem;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;  // movement since the last frame
    Vec2 rawPosition;    // where it went down
    float deltaTime = 0;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

class Input : public WorldSystem {
  public:
    Input();
    ~Input() override;

    // The Input of a World (null when the World has none).
    static Input* of(const World& world);
    // The World's Input, added when missing.
    static Input& ensure(World& world);

    // ---- Queries (this frame)
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& getTouch(int index) const;
    const std::vector<Touch>& touches() const { return touches_; }
    Vec2 mousePosition() const { return mousePosition_; }
    Vec2 mouseScrollDelta() const { return scroll_; }
    // 0 primary, 1 secondary, 2 middle.
    bool getMouseButton(int button) const;
    bool getMouseButtonDown(int button) const;
    bool getMouseButtonUp(int button) const;
    // Keys by lower-case name: "r", "left shift", "space", "escape", "up".
    bool getKey(const std::string& name) const;
    bool getKeyDown(const std::string& name) const;
    bool getKeyUp(const std::string& name) const;
    bool anyKey() const { return !held_.empty(); }
    // "Horizontal", "Vertical" (keys and controller, smoothed), "Mouse X", "Mouse Y" (mouse
    // movement this frame), "Mouse ScrollWheel". Unknown names read 0.
    float getAxis(const std::string& name) const;
    float getAxisRaw(const std::string& name) const;
    // Gravity-style reading in g: (0, 0, -1) lying flat; x grows when the right edge dips.
    Vec3 acceleration() const { return acceleration_; }
    bool accelerometerIsSensor() const { return sensorPresent_; }
    Vec2 screenSize() const { return screenSize_; }
    UIEventSystem& events() { return *events_; }
    // The mouse movement of this frame while the secondary button is held (pixels), else zero.
    Vec2 secondaryDrag() const { return secondaryDrag_; }
    // Exactly two fingers that were both down last frame: the change of the distance between
    // them this frame (pixels, > 0 spreading apart). Zero otherwise.
    bool pinching() const { return pinching_; }
    float pinchDelta() const { return pinchDelta_; }

    // Mouse presses count as touches (the mouse as one finger). Holding the pinch key while
    // the mouse is down adds a second finger mirrored through the screen centre.
    bool mouseAsTouch = true;
    // The first real finger also works the primary mouse button and moves the mouse position,
    // so code that reads the mouse works on a touch screen ("a touch counts as held").
    bool simulateMouseWithTouches = true;
    std::string pinchKey = "left ctrl";
    static constexpr int kMouseFinger = 0;
    static constexpr int kMirrorFinger = 1;

    // ---- Feed (the platform layer; tests)
    void setScreenSize(Vec2 size) { screenSize_ = size; }
    void touchDown(int fingerId, Vec2 position);
    void touchMove(int fingerId, Vec2 position);
    void touchUp(int fingerId, Vec2 position);
    void touchCancel(int fingerId);
    void mouseMove(Vec2 position);
    void mouseButton(int button, bool down);
    void mouseWheel(Vec2 delta) { pendingScroll_ += delta; }
    void key(const std::string& name, bool down);
    void textEntered(const std::string& utf8);
    // Controller sticks and triggers, -1..1: "leftx", "lefty" (up is +), "rightx", "righty".
    void controllerAxis(const std::string& axis, float value);
    void sensorAcceleration(Vec3 g);
    void clearSensor() { sensorPresent_ = false; }
    // Releases every finger, key and button (the window lost focus).
    void releaseAll();

    void beforeUpdate(World& world) override;

  private:
    struct Pending {
        enum Kind { Down, Move, Up, Cancel } kind;
        int finger;
        Vec2 position;
    };
    void applyTouch(const Pending& e, std::vector<Pending>& deferred, std::set<int>& begunNow);
    void updateAxes(float dt);

    std::vector<Touch> touches_;
    std::vector<Pending> queue_;
    std::vector<Pending> processed_;  // this frame's events, in order, for the event system
    Vec2 mousePosition_, lastMousePosition_, mouseDelta_, pendingMouseDelta_;
    Vec2 scroll_, pendingScroll_;
    bool mouseHeld_[3] = {false, false, false};
    bool mouseDown_[3] = {false, false, false};
    bool mouseUp_[3] = {false, false, false};
    std::vector<std::pair<int, bool>> pendingButtons_;
    std::set<std::string> held_, down_, up_;
    std::vector<std::pair<std::string, bool>> pendingKeys_;
    std::string pendingText_;
    std::map<std::string, float> controller_;
    std::map<std::string, float> smoothed_;
    Vec3 acceleration_{0, 0, -1};
    Vec3 sensorValue_{0, 0, -1};
    bool sensorPresent_ = false;
    Vec2 screenSize_{1920, 1080};
    bool mirrorActive_ = false;
    Vec2 secondaryDrag_{};
    bool pinching_ = false;
    float pinchDelta_ = 0;
    int mouseFinger_ = -1;  // the real finger standing in for the mouse
    std::unique_ptr<UIEventSystem> events_;
    friend class UIEventSystem;
};

}  // namespace eng
