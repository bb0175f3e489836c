#pragma once
// Turning and moving: spinning pickups, drifting clouds or boats, signs that face the camera,
// and a random colour for a renderer.
#include "engine/core/component.h"
#include "engine/render/camera.h"
#include "engine/render/renderers.h"

// Spins its object about the vertical axis at 100 degrees per second.
class Rotate : public eng::Component {
  public:
  protected:
    void onStart() override { angles_ = transform().eulerAngles(); }
    void onUpdate() override;

  private:
    eng::Vec3 angles_;
};

// Moves its object by movementVector (units per second) in world space.
class Movement : public eng::Component {
  public:
    eng::Vec3 movementVector{};

  protected:
    void onUpdate() override;
};

// Turns its object to face the camera (the main camera when none is set), once on the first
// frame with lookOnlyOnAwake, otherwise every frame.
class LookAtCamera : public eng::Component {
  public:
    eng::Ref<eng::Camera> lookAtCamera;
    bool lookOnlyOnAwake = false;
    void LookCam();

  protected:
    void onStart() override;
    void onUpdate() override;
};

// Keeps its own X and Z angles and takes the camera's heading (Y), so a sign turns with the
// camera about the vertical axis.
class RotateToCamera : public eng::Component {
  public:
    eng::Ref<eng::GameObject> mainCamera;  // found by the tag "MainCamera" when not set

  protected:
    void onStart() override;
    void onLateUpdate() override;

  private:
    eng::GameObject* camera();
    eng::Vec3 angles_;
    bool found_ = false;  // the camera was looked up by its tag
    bool ready_ = false;
};

// Paints its renderer's material a random opaque colour on the first frame.
class ChangeColor : public eng::Component {
  public:
    eng::Ref<eng::Renderer> renderer;

  protected:
    void onStart() override;
};
