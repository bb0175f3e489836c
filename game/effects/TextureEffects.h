#pragma once
// Texture animation: scrolling arrows and water, a rolling road for a showcase car, and the
// tilt of the sky.
#include "engine/core/component.h"
#include "engine/render/renderers.h"

// Scrolls the main texture of one material slot of its renderer to (-time x scrollSpeed, 0).
class Offset : public eng::Component {
  public:
    float scrollSpeed = 0.5f;
    int Material = 0;  // the material slot

  protected:
    void onStart() override { renderer_ = getComponent<eng::Renderer>(); }
    void onUpdate() override;

  private:
    eng::Ref<eng::Renderer> renderer_;
};

// Sets "_MainTex"'s offset of a shared material to (time x carSpeed, 0).
class SideScroller : public eng::Component {
  public:
    float carSpeed = 0;
    eng::MaterialRef reflectiveMaterials;

  protected:
    void onUpdate() override;
};

// Adds its speed to an offset after every frame and shows it on its renderer's first material
// while the renderer is enabled (the offset keeps growing while it is not).
class Animationtexture : public eng::Component {
  public:
    eng::Vec2 Animationspeed{-0.5f, 0};
    eng::Vec2 uvOffset{0, 0};

  protected:
    void onLateUpdate() override;
};

// Each physics step gives its renderer's material (or, on the sky, the sky's material) the
// matrix "_Rotation": `rotation` degrees about the X axis.
class CubemapRotation : public eng::Component {
  public:
    float rotation = 1;
    static eng::Mat4 matrixFor(float degrees);

  protected:
    void onFixedUpdate() override;
};
