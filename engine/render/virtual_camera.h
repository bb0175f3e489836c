#pragma once
// Virtual cameras: rigs that describe a view without drawing one. A CameraBrain on a real
// Camera takes the pose of the live virtual camera (the active one of highest priority) and
// blends to a new live one over `blendTime`. Each virtual camera solves its pose in stages
// (body: where it stands; aim: where it looks); after every stage the CameraExtension
// components on its object may correct the state (pull the camera in front of a wall).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/vecmath.h"

namespace eng {

enum class CameraStage { Body, Aim, Finalize };

struct CameraState {
    Vec3 rawPosition;
    Quat rawOrientation;
    Vec3 positionCorrection;  // added by extensions
    bool hasLookAt = false;
    Vec3 lookAt;                         // the look-at target's position when hasLookAt
    GameObject* lookAtObject = nullptr;  // the target itself (its own colliders are no obstacle)
    Vec3 finalPosition() const { return rawPosition + positionCorrection; }
};

// Implemented by components that adjust a camera's solved pose. Runs for every stage.
class CameraExtension {
  public:
    virtual ~CameraExtension() = default;
    virtual void postPipelineStageCallback(Component& vcam, CameraStage stage, CameraState& state,
                                           float deltaTime) = 0;
};

// Runs the enabled extensions on `o` for one stage.
void runCameraExtensions(GameObject& o, Component& vcam, CameraStage stage, CameraState& state, float dt);

class VirtualCamera : public Component {
  public:
    // Empty follow: the camera stands where its object stands. Empty lookAt: it looks along
    // its object's forward axis.
    Ref<GameObject> follow;
    Ref<GameObject> lookAt;
    Vec3 followOffset{0, 2, -6};  // in the follow target's frame
    Vec3 lookOffset{0, 0, 0};     // world offset added to the look-at point
    int priority = 10;

    // Solves the pose for this frame and runs the extensions.
    const CameraState& solve(float dt);
    const CameraState& state() const { return state_; }

  private:
    CameraState state_;
};

class CameraBrain : public Component {
  public:
    float blendTime = 0.8f;  // seconds to move to a new live camera; 0: cut
    // The virtual cameras to choose from; empty: every one in the scene.
    std::vector<Ref<VirtualCamera>> cameras;
    // Raised after the brain placed its camera for the frame.
    Event<> onCameraUpdated;
    VirtualCamera* liveCamera() const { return live_.get(); }
    // While no virtual camera is live the brain leaves its object's pose alone (its own rig
    // drives it), blending back from the last virtual view.
    int executionOrder() const override { return 900; }  // after the rigs it follows

  protected:
    void onStart() override;
    void onLateUpdate() override;

  private:
    VirtualCamera* pick() const;
    Ref<VirtualCamera> live_;
    Vec3 restLocalPos_;
    Quat restLocalRot_;
    Vec3 fromPos_;
    Quat fromRot_;
    float blend_ = 1;  // 0..1 of the way from the old pose to the live one
    bool hadLive_ = false;
    Vec3 lastPos_;
    Quat lastRot_;
};

}  // namespace eng
