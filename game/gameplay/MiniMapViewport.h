#pragma once
// Keeps the minimap camera's viewport on its frame in the HUD, so the map sits where the HUD
// layout leaves room for it on every screen shape, never under a control.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/vecmath.h"
#include "engine/render/camera.h"

class MiniMapViewport : public eng::Component {
  public:
    eng::Ref<eng::Camera> camera;

    // The camera's normalized viewport for the frame's rectangle on a screen of this size.
    void fit(eng::Vec2 screen);

  protected:
    void onLateUpdate() override;
};
