#pragma once
// Small camera components: the character look camera (PlayerRotate), two ways of keeping a
// camera out of walls (CameraAvoid, MyVCamCollider), easing rigs (CameraFollow, SmoothFollow,
// CameraRotation) and a rig sent along the navigation mesh (CameraMover).
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/vecmath.h"
#include "engine/physics/physics_system.h"
#include "engine/render/virtual_camera.h"

namespace eng {
class NavMeshAgent;
}

class PlayerRotate : public eng::Component {
  public:
    eng::Ref<eng::GameObject> target;
    bool autoRotateOn = false;
    bool autoRotateReverse = false;
    float autoRotateSpeed = 1;
    float originalAutoRotateSpeed = 1;
    float autoRotateSpeedFast = 5;
    float autoRotateValue = 1;
    float dtextance = 1.5f;
    float xSpeed = 1, ySpeed = 1;
    float yMinLimit = -20, yMaxLimit = 80;
    float smoothTime = 2;
    float rotationYAxis = 0, rotationXAxis = 0;
    float velocityX = 0, velocityY = 0;
    bool faster = false;
    bool rkeyActive = false;
    bool isLevelSelection = false;

    static float ClampAngle(float angle, float min, float max);

  protected:
    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;
};

class CameraAvoid : public eng::Component {
  public:
    eng::Ref<eng::GameObject> virtualCamera;
    eng::LayerMask obstacleLayer = eng::kAllLayers;
    float offset = 0.5f;
    // What the camera frames. Set, the camera keeps it in sight: an obstacle between them,
    // also one the camera stands in, puts the camera in front of the obstacle's face turned to
    // the target; walls beyond the target and the target's own body do not count. Unset, the
    // camera moves in front of the first face straight ahead.
    eng::Ref<eng::GameObject> target;
    eng::QueryTriggerInteraction triggers = eng::QueryTriggerInteraction::UseGlobal;

  protected:
    void onUpdate() override;
};

class MyVCamCollider : public eng::Component, public eng::CameraExtension {
  public:
    eng::LayerMask m_CollideAgainst = eng::layerBit(0);
    void postPipelineStageCallback(eng::Component& vcam, eng::CameraStage stage, eng::CameraState& state,
                                   float deltaTime) override;

  private:
    eng::RaycastHit hit_;
};

class CameraFollow : public eng::Component {
  public:
    // What the rig eases after, taken from the gameplay controller every frame: its current
    // parked car, or the player (the driven car while driving, the walker on foot), so a swap
    // or getting out moves the rig to the new one at once.
    enum class Follows { ParkedCar, Player };
    Follows follows = Follows::ParkedCar;
    eng::Ref<eng::GameObject> target;
    eng::Vec3 offset;
    float followSpeed = 2;

  protected:
    void onLateUpdate() override;
};

class SmoothFollow : public eng::Component {
  public:
    eng::Ref<eng::GameObject> newTarget;
    float rotationSpeed = 5;

  protected:
    void onUpdate() override;
};

class CameraRotation : public eng::Component {
  public:
    eng::Ref<eng::GameObject> target;
    float speed = 1;

  protected:
    void onLateUpdate() override;
};

class CameraMover : public eng::Component {
  public:
    eng::Ref<eng::NavMeshAgent> agent;
    eng::Ref<eng::GameObject> target;

  protected:
    void onUpdate() override;
};
