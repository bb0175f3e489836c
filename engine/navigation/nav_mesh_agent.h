#pragma once
// Moves its object along the navigation mesh towards a destination at a speed.
#include "engine/core/component.h"
#include "engine/navigation/nav_mesh.h"

namespace eng {

class NavMeshAgent : public Component {
  public:
    float speed = 3.5f;           // m/s
    float angularSpeed = 360.0f;  // degrees per second
    float stoppingDistance = 0.0f;
    float baseOffset = 0.0f;  // height of the object above the mesh
    bool updateRotation = true;
    bool isStopped = false;

    // Plans a path; false (and no motion) when there is no full path to it.
    bool setDestination(Vec3 target);
    Vec3 destination() const { return destination_; }
    bool hasPath() const { return hasPath_; }
    const NavMeshPath& path() const { return path_; }
    float remainingDistance() const;
    void resetPath();

  protected:
    void onUpdate() override;

  private:
    NavMeshPath path_;
    Vec3 destination_{};
    size_t corner_ = 0;
    bool hasPath_ = false;
};

}  // namespace eng
