#pragma once
// The one owner of the driving views: the camera button steps through them and exactly one
// camera component moves the car camera at a time. While a level result is on the screen the
// view holds where it is and the car takes no input, until the result is left.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class VehicleCamera;
class VehicleController;
}  // namespace eng
class AutoCamera;
class CameraAvoid;
class CameraController;
class IsoCamera;

class DrivingViews : public eng::Component {
  public:
    enum class View { Chase, Bumper, FarChase, TopDown, Drone, Count };

    eng::Ref<eng::VehicleCamera> chase;
    eng::Ref<CameraController> far;
    eng::Ref<IsoCamera> top;
    // The drone circles a rig that eases after the car; its wall guard keeps the car in sight.
    eng::Ref<AutoCamera> drone;
    eng::Ref<CameraAvoid> avoid;
    float topHeight = 28;
    float topPitch = 80;
    // The car's linear drag while a result is shown: it comes to a stop in a few seconds
    // rather than rolling on for a block.
    float holdDrag = 1.5f;

    View view() const { return view_; }
    static const char* nameOf(View v);
    void next();
    void show(View v);
    bool holding() const { return held_; }

  protected:
    void onUpdate() override;
    void onDisable() override;

  private:
    void hold(bool on);
    View view_ = View::Chase;
    bool held_ = false;
    eng::Ref<eng::VehicleController> heldCar_;
    float heldCarDrag_ = 0;
};
