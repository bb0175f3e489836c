#pragma once
// The chase camera of the player's car: follows the active player vehicle (or `target`)
// smoothly after every frame. It only moves its object: the view angle belongs to the
// renderer's Camera on the same object, which game code widens for the nitro.
#include "engine/core/component.h"

namespace eng {

class VehicleController;

class VehicleCamera : public Component {
  public:
    enum class Mode { Chase, Far, Top, Bumper };

    Ref<VehicleController> target;  // empty: the active player vehicle
    Mode mode = Mode::Chase;
    float distance = 6.0f;
    float height = 2.2f;
    float lookHeight = 1.0f;
    float followSpeed = 8.0f;  // how quickly the camera catches up (1/s)

    void nextMode();
    VehicleController* currentTarget() const;
    // Puts the camera at its resting place behind the target at once.
    void snap();

  protected:
    void onEnable() override;
    void onDisable() override;
    void onLateUpdate() override;

  private:
    void place(float blend);
    Vec3 smoothed_;  // the eased position before extensions corrected it
    bool hasSmoothed_ = false;
};

}  // namespace eng
