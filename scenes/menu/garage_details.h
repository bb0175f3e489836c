#pragma once
// The garage's part views: a row of buttons (tyre, headlight, spoiler, plate, whole car) on
// the category screen. A dolly camera walks a small navigation mesh around the showcase car to
// a stand beside the part and turns to it (TargetChanger switching SmoothFollow and
// CameraMover); WHOLE CAR turns it back to the car and hands back to the orbit camera.
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/vecmath.h"

namespace eng {
class CameraBrain;
class NavMeshAgent;
class VirtualCamera;
}  // namespace eng
class CarCustomization;
class CustomCamera;
class SmoothFollow;
class TargetChanger;

namespace scenes::menu {

struct MenuContext;

class GarageDetailView : public eng::Component {
  public:
    enum Part { Tyre, Headlight, Spoiler, Plate, MainCar, PartCount };

    eng::Ref<eng::GameObject> panel, buttons, home;
    eng::Ref<CarCustomization> garage;
    eng::Ref<CustomCamera> orbit;
    eng::Ref<eng::CameraBrain> brain;
    eng::Ref<eng::VirtualCamera> view;
    eng::Ref<eng::NavMeshAgent> agent;
    eng::Ref<SmoothFollow> follow;
    eng::Ref<TargetChanger> changer;
    // Where the dolly stands for each part, in the car's frame from the part's look point (the
    // whole car's entry is the dolly's home).
    eng::Vec3 stands[PartCount];
    float floorHalfSize = 9;

    // A part button: the dolly goes to the part's stand and looks at it.
    void Look(int part);
    // WHOLE CAR.
    void LookAtCar();
    bool live() const;

  protected:
    void onUpdate() override;

  private:
    eng::GameObject* car() const;
    bool prepare();  // targets, look points and the floor for the car shown now
    void end();
    eng::Vec3 standFor(int part) const;
    eng::Ref<eng::GameObject> builtFor_;
    eng::Quat builtRotation_;
    bool wasLive_ = false;
};

// The part-view row and its dolly camera, under the garage's panel.
void buildGarageDetails(MenuContext& c, eng::GameObject* panel, const nlohmann::json& data,
                        CarCustomization* garage, CustomCamera* orbit, eng::CameraBrain* brain);

}  // namespace scenes::menu
