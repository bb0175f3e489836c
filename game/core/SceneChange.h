#pragma once
// A scene that only waits: 5 s after it starts, the scene at index 1 of the scene list opens.
#include "engine/core/component.h"

class SceneChange : public eng::Component {
  public:
    static constexpr float kWaitSeconds = 5.0f;
    void callScene();

  protected:
    void onStart() override;
};
