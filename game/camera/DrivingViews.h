#pragma once
// The one owner of the driving views: the camera button steps through them and exactly one
// camera component moves the car camera at a time.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class VehicleCamera;
}
class CameraController;
class IsoCamera;

class DrivingViews : public eng::Component {
  public:
    enum class View { Chase, Bumper, FarChase, TopDown, Count };

    eng::Ref<eng::VehicleCamera> chase;
    eng::Ref<CameraController> far;
    eng::Ref<IsoCamera> top;
    float topHeight = 28;
    float topPitch = 80;

    View view() const { return view_; }
    static const char* nameOf(View v);
    void next();
    void show(View v);

  private:
    View view_ = View::Chase;
};
