#pragma once
// The drawn steering wheel: spokes and a top mark, made of round plates, turned about the
// wheel's centre by the angle the on-screen wheel reports, so the picture follows the thumb.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/controls.h"
#include "game/vehicle/TouchSteering.h"

class SteeringWheelPicture : public eng::Component {
  public:
    struct Piece {
        eng::Ref<eng::RectTransform> rect;
        float radius = 0;     // reference pixels from the wheel's centre
        float baseAngle = 0;  // degrees, counter-clockwise from the right, at the centre position
    };
    eng::Ref<TouchSteeringWheel> wheel;
    std::vector<Piece> pieces;

    // Degrees the picture is turned now (positive counter-clockwise).
    float turned() const { return turned_; }
    // Puts every piece where the given turn takes it.
    void turnTo(float degrees);

  protected:
    void onLateUpdate() override;

  private:
    float turned_ = 0;
};
