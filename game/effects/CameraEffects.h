#pragma once
// A reflection camera held to a few frames per second, and a slider that sets its field of
// view.
#include <memory>

#include "engine/core/component.h"
#include "engine/render/camera.h"
#include "engine/ui/controls.h"

// Lets the camera on its object draw at most FPS frames per second: Render switches the camera
// on every 1/FPS seconds and the camera switches itself off again right after it has drawn.
class ReflectionCamLimiter : public eng::Component {
  public:
    float FPS = 5;
    void Render();

  protected:
    void onStart() override;
    void onDestroy() override;

  private:
    eng::Ref<eng::Camera> camera_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // read by the camera's handler
};

class DragDemoSceneUIScript : public eng::Component {
  public:
    eng::Ref<eng::Camera> reflectionCam;
    eng::Ref<eng::Slider> slider;
    void UpdateSliderValue();
};
