#pragma once
// The interface event system: finds the control under each finger (topmost first, in the
// order the interface is drawn), delivers pointer down, up and drags to its Selectable and to
// every PointerHandler component on it, and keeps delivering a finger's drags to the control
// it pressed until that finger lifts. Each finger is independent.
#include <map>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/vecmath.h"
#include "engine/ui/controls.h"

namespace eng {

class World;
class GameObject;
class InputField;

class UIEventSystem {
  public:
    // Movement in pixels before a press becomes a drag.
    float dragThreshold = 10.0f;

    // Every interface object under the point that catches pointers, topmost first.
    std::vector<GameObject*> raycastAll(const World& world, Vec2 position, Vec2 screen) const;
    // The control (an object with a Selectable or PointerHandler) that a press at the point
    // reaches, or null when nothing is there or a panel without handlers covers it.
    GameObject* controlAt(const World& world, Vec2 position, Vec2 screen) const;
    bool isPointerOverInterface(const World& world, Vec2 position, Vec2 screen) const;
    // The control that the finger pressed and still holds (null when none).
    GameObject* pressedControl(int fingerId) const;
    bool isFingerOnInterface(int fingerId) const;
    InputField* focusedField() const { return focused_.get(); }

    void pointerDown(World& world, int finger, Vec2 position, Vec2 screen);
    void pointerMove(World& world, int finger, Vec2 position, Vec2 screen);
    void pointerUp(World& world, int finger, Vec2 position, Vec2 screen);
    void pointerCancel(World& world, int finger, Vec2 screen);
    // Keyboard entry for the focused input field.
    void text(const std::string& utf8);
    void key(const std::string& name);

  private:
    struct Press {
        Ref<GameObject> control;
        Vec2 pressPosition;
        Vec2 lastPosition;
        bool dragging = false;
        bool onInterface = false;  // went down over an interface object (even without handler)
    };
    static std::vector<PointerHandler*> handlersOf(GameObject* o);
    static GameObject* handlerObject(GameObject* hit);
    void sliderTo(GameObject* o, Vec2 position, Vec2 screen);
    void release(World& world, int finger, Vec2 position, Vec2 screen, bool cancelled);

    std::map<int, Press> presses_;
    Ref<InputField> focused_;
};

}  // namespace eng
