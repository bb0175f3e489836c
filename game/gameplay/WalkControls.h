#pragma once
// The walking controls on the touch screen: a joystick area (drag from where the finger came
// down; the further, the faster, running near the edge) and a jump button.
#include "engine/core/component.h"
#include "engine/ui/controls.h"

class WalkJoystick : public eng::Component, public eng::PointerHandler {
  public:
    float radiusPixels = 120;
    eng::Vec2 value() const { return held_ ? value_ : eng::Vec2{}; }
    bool running() const { return held_ && value_.length() > 0.9f; }

    void onPointerDown(const eng::PointerEventData& e) override;
    void onDrag(const eng::PointerEventData& e) override;
    void onPointerUp(const eng::PointerEventData& e) override;

  protected:
    void onDisable() override { held_ = false; }

  private:
    bool held_ = false;
    eng::Vec2 value_;
};

class JumpButton : public eng::Component, public eng::PointerHandler {
  public:
    bool held() const { return held_; }
    void onPointerDown(const eng::PointerEventData&) override { held_ = true; }
    void onPointerUp(const eng::PointerEventData&) override { held_ = false; }

  protected:
    void onDisable() override { held_ = false; }

  private:
    bool held_ = false;
};
