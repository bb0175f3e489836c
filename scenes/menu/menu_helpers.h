#pragma once
// Small scene-side behaviours of the menu: the turning platform, which stage the garage shows,
// the name under the shown car or driver, a burst that plays when shown, the loading bar.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Text;
class Image;
class ParticleImage;
class Slider;
}  // namespace eng

namespace scenes::menu {

class ShowcaseTurntable : public eng::Component {
  public:
    float degreesPerSecond = 18;

  protected:
    void onUpdate() override;
};

// Shows the driver platform while the driver panel is open, the car platform otherwise.
class ShowcaseStage : public eng::Component {
  public:
    eng::Ref<eng::GameObject> carStage, characterStage, characterPanel;
    // One camera at a time: the driver view with the driver panel, none behind the garage
    // screen (it has its own rig), the menu view otherwise.
    eng::Ref<eng::GameObject> mainCamera, driverCamera, garagePanel;

  protected:
    void onUpdate() override;
};

// Writes the name of the car (or driver) the menu shows into its Text.
class SelectionCaption : public eng::Component {
  public:
    bool cars = true;
    std::vector<std::string> names;

  protected:
    void onUpdate() override;
};

class PlayOnEnable : public eng::Component {
  protected:
    void onEnable() override;
};

// Fills its Image to the value of a stat slider.
class StatBarFill : public eng::Component {
  public:
    eng::Ref<eng::Slider> source;

  protected:
    void onUpdate() override;
};

// Fills its Image as the percentage of the loading text rises.
class LoadingBar : public eng::Component {
  public:
    eng::Ref<eng::Text> source;

  protected:
    void onUpdate() override;
};

}  // namespace scenes::menu
