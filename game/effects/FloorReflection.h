#pragma once
// Holds the camera on its object at the mirror image, in a level floor, of the eye of the
// camera the player looks through. A floor that samples this camera's texture through the view
// it was drawn with ("_ProjectedUV") then shows the scene mirrored in it, at whatever field of
// view the reflection camera draws.
#include <vector>

#include "engine/core/component.h"
#include "engine/render/camera.h"

class FloorReflection : public eng::Component {
  public:
    float floorHeight = 0;  // world height of the mirroring floor
    // The camera mirrored; when empty, the full-screen perspective camera drawn last.
    eng::Ref<eng::Camera> viewer;

    eng::Camera* currentViewer() const;
    // Mirrors the viewer's eye now (done again right before each draw).
    void placeNow();

  protected:
    void onStart() override;
    void onLateUpdate() override { placeNow(); }

  private:
    mutable std::vector<eng::Camera*> cameras_;  // the search's buffer, reused every frame
};
