#pragma once
// The garage's customisation screen in the menu: the CUSTOMISE entry of the main menu, the
// category buttons, the option strip over the showcase car and the garage camera rig with one
// view per category (assets/menu/garage.json).
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Text;
}
class CarCustomization;
class CustomCamera;
class CameraRotation;

namespace scenes::menu {

struct MenuContext;
struct Showcase;

// Switches between the menu's showcase camera and the garage camera rig, and keeps the
// screen's captions in step with the open category.
class GarageStage : public eng::Component {
  public:
    eng::Ref<eng::GameObject> panel, rig, mainCamera, turntable;
    eng::Ref<CarCustomization> garage;
    eng::Ref<CustomCamera> camera;
    std::vector<eng::Ref<eng::GameObject>> views;  // the category views, parented to the shown car
    eng::Ref<eng::Text> categoryTitle, rimToggleLabel;
    // Says why choosing a smoke colour shows no smoke while the graphics quality is LOW.
    eng::Ref<eng::GameObject> smokeOffHint;
    std::vector<std::string> kindNames;
    float startYaw = 150, startPitch = 6;
    // The intro camera that glides down to the orbit, and the slow push-in the orbit camera
    // hands over to after `idleSeconds` without a finger on the screen.
    eng::Ref<eng::GameObject> intro, showcasePoint;
    eng::Ref<CameraRotation> showcase;
    float idleSeconds = 12;
    float introHeight = 12;

    // The CUSTOMISE entry: the garage on the driven car.
    void Open();
    // Back: from a category to the categories, from the categories to the main menu.
    void Back();

  protected:
    void onUpdate() override;

  private:
    void showGarage(bool on);
    void watchIdle();
    void orbitBack();
    float turntableSpeed_ = -1;
    float idle_ = 0;
};

// Returns the garage screen's panel.
eng::GameObject* buildGaragePanel(MenuContext& c, const Showcase& stage);

}  // namespace scenes::menu
