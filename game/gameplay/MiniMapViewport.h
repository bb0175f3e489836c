#pragma once
// Keeps the minimap camera's viewport on its frame in the HUD, so the map sits where the HUD
// layout leaves room for it on every screen shape, never under a control. The map draws only
// while its frame is shown: with the HUD hidden (the tutorial's welcome, a full-screen card) a
// camera left running would paint the map, unframed, over the card's dimmed backdrop.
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
    void onEnable() override { show(true); }
    void onDisable() override { show(false); }
    void onLateUpdate() override;

  private:
    void show(bool on) {
        if (auto* cam = camera.get()) cam->setEnabled(on);
    }
};
