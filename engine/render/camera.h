#pragma once
// Cameras, the directional light and the sky. Several cameras may draw in one frame, in
// depth order, each into its normalized viewport rectangle (a minimap in a corner).
#include <array>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/ui/controls.h"

namespace eng {

class World;

enum class CameraClear { Skybox, SolidColor, DepthOnly, Nothing };

struct Ray {
    Vec3 origin;
    Vec3 direction;
};

class Camera : public Component {
  public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view height when orthographic
    Rect rect{0, 0, 1, 1};       // normalized viewport
    float depth = 0;             // lower draws first
    CameraClear clearFlags = CameraClear::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    unsigned cullingMask = ~0u;  // layers drawn
    // Per layer: beyond this distance (metres) the layer's objects are not drawn; 0 keeps the
    // camera's far plane and the quality's draw distance. Quality 0 halves these distances
    // (Application::detailDistanceScale).
    std::array<float, 32> layerCullDistances{};
    // When set, the camera draws into this texture (its viewport rectangle inside it, its
    // aspect the texture's) instead of onto the screen, before the screen's cameras.
    RenderTextureRef targetTexture;

    // The enabled camera on an active object tagged "MainCamera" (null when there is none).
    static Camera* main(const World& world);

    Mat4 viewMatrix() const;
    Mat4 projectionMatrix(float aspect) const;
    // The pixel rectangle of this camera on a screen of the given size.
    Rect pixelRect(Vec2 screen) const;
    // Screen pixels (origin bottom-left) plus depth in world units in z.
    Vec3 worldToScreenPoint(Vec3 world, Vec2 screen) const;
    Ray screenPointToRay(Vec2 pixel, Vec2 screen) const;

    // Raised by the renderer right before this camera draws (a reflection places itself
    // there, from the final pose of the camera it mirrors) and right after it drew a frame.
    Event<> onPreRender;
    Event<> onPostRender;
    long renderedFrames() const { return renderedFrames_; }
    void notifyRendered() {
        ++renderedFrames_;
        onPostRender.invoke();
    }

  private:
    long renderedFrames_ = 0;
};

enum class LightType { Directional };

// The sun: its object's forward direction is where the light travels.
class Light : public Component {
  public:
    LightType type = LightType::Directional;
    Color color{1, 0.96f, 0.9f, 1};
    float intensity = 1.0f;
    Color ambient{0.5f, 0.53f, 0.6f, 1};  // light from everywhere, so shadows are not black
};

// A gradient sky drawn behind cameras that clear to the sky. The material (shader Sky) may
// carry a "_Rotation" matrix that turns the sky; its "_Color" tints it.
class Sky : public Component {
  public:
    Color topColor{0.24f, 0.47f, 0.85f, 1};
    Color horizonColor{0.72f, 0.84f, 0.95f, 1};
    Color groundColor{0.36f, 0.38f, 0.40f, 1};
    float sunSize = 0.04f;
    MaterialRef material = std::make_shared<Material>("Sky", ShaderKind::Sky);
    // Distance fog that fades far objects into the horizon colour; 0 switches it off.
    float fogDensity = 0.0012f;
};

}  // namespace eng
