#pragma once
// A watcher's visible field of view: every frame a fan of rays across the horizontal opening
// angle, a flat fan mesh whose rim follows the first obstacle on each ray, and a colour that
// turns to `PlayerInSightColor` while a ray touches an object tagged "Player".
#include "engine/core/component.h"
#include "engine/physics/physics_system.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

class EnemyVision : public eng::Component {
  public:
    eng::MaterialRef VisionConeMaterial;
    eng::Color BaseColor{1, 0.85f, 0.2f, 0.3f};
    eng::Color PlayerInSightColor{1, 0.1f, 0.05f, 0.45f};
    float VisionRange = 12;
    float VisionAngle = 70;  // degrees in the scene; radians from the first frame on
    eng::LayerMask VisionObstructingLayer = eng::kAllLayers;
    int VisionConeResolution = 120;
    bool CanSeePlayer = false;

    const eng::MeshRef& coneMesh() const { return mesh_; }

  protected:
    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override { PlayerInSight = false; }

  private:
    void DrawVisionCone();
    eng::MeshRef mesh_;
    bool PlayerInSight = false;
    bool reported_ = false;
};
