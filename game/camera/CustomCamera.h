#pragma once
// CustomCamera: the orbiting follow camera of the garage. It sits on a rig whose child holds
// the camera; it frames the car from a fixed distance and height, eases its heading after the
// car's, and lets the player orbit by dragging (UIDrag forwards the drags). It can hand over
// to an intro camera for a few seconds and to the drifting showcase (CameraRotation).
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/vecmath.h"
#include "engine/ui/controls.h"

namespace eng {
class Camera;
}

class CustomCamera : public eng::Component {
  public:
    eng::Ref<eng::GameObject> AnimatedCamera;
    bool isRendering = true;
    eng::Ref<eng::GameObject> playerCar;
    eng::Ref<eng::Camera> thisCam;
    int direction = -1;
    float TPSDistance = 6;
    float TPSHeight = 2;
    float TPSRotationDamping = 5;
    float TPSPitchAngle = 7;
    float TPSYawAngle = 0;
    float TPSOffsetX = 0;
    float TPSOffsetY = 0.5f;
    float targetFieldOfView = 60;
    float normalFOV = 50;
    float SprintFOV = 80;
    float orbitX = 0;
    float orbitY = 0;
    float minOrbitY = -20, maxOrbitY = 80;
    float orbitXSpeed = 50, orbitYSpeed = 50;
    float orbitSmooth = 10;
    bool DragOff = false;
    eng::Quat wantedRotation, currentRotation;
    eng::Quat orbitRotation;
    eng::Vec3 targetPosition;

    void OnDrag(const eng::PointerEventData& pointerData);
    void AssignPlayerCar();
    void AssignPlayerCar(eng::GameObject* p) { playerCar = p; }
    void RemoveTarget();
    void SetSprintFOV(bool sprint) { targetFieldOfView = sprint ? SprintFOV : normalFOV; }
    void ToggleCamera(bool state) { isRendering = state; }
    void StartCameraAnimation();
    void OffStartCameraAnimation();
    void FinalCameraAnimation();

  protected:
    void onCreate() override;
    void onUpdate() override;
    void onLateUpdate() override;

  private:
    void followStep(float dt);
    void orbitStep(float dt);
};

// Forwards the drags of its interface element to the garage camera.
class UIDrag : public eng::Component, public eng::PointerHandler {
  public:
    eng::Ref<CustomCamera> Camera;
    bool pressed() const { return pressed_; }
    void onDrag(const eng::PointerEventData& e) override;
    void onEndDrag(const eng::PointerEventData&) override { pressed_ = false; }

  private:
    bool pressed_ = false;
};
