#pragma once
// On-screen driving controls that supply inputs to whoever reads them (the game's touch
// driving buttons combine them into the car's input record).
#include "engine/core/component.h"
#include "engine/ui/controls.h"

namespace eng {

// A wheel turned by dragging sideways; it springs back to the centre when released.
class SteeringWheelControl : public Component, public PointerHandler {
  public:
    float maximumSteeringAngle = 270.0f;  // degrees of wheel turn for full lock
    float degreesPerPixel = 0.6f;
    float returnSpeed = 540.0f;  // degrees per second back to the centre

    float input() const { return angle_ / maximumSteeringAngle; }  // -1 left .. +1 right
    float angle() const { return angle_; }
    bool pressed() const { return pressed_; }

    void onPointerDown(const PointerEventData&) override { pressed_ = true; }
    void onPointerUp(const PointerEventData&) override { pressed_ = false; }
    void onDrag(const PointerEventData& e) override;

  protected:
    void onUpdate() override;
    void onDisable() override;

  private:
    float angle_ = 0;
    bool pressed_ = false;
};

// A thumb stick: the drag from where the finger went down, within `radius` pixels.
class JoystickControl : public Component, public PointerHandler {
  public:
    float radius = 120.0f;
    Ref<GameObject> handle;  // the knob drawn under the finger (its RectTransform moves)

    float horizontal() const { return value_.x; }
    float vertical() const { return value_.y; }

    void onPointerDown(const PointerEventData& e) override;
    void onPointerUp(const PointerEventData&) override;
    void onDrag(const PointerEventData& e) override;

  protected:
    void onDisable() override;

  private:
    void set(Vec2 v);
    Vec2 value_{};
};

}  // namespace eng
