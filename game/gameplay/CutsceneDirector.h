#pragma once
// A cutscene: plays when its object is activated and lasts `duration` seconds. While it plays
// its camera (a child object) flies through the shots, one straight move per shot.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/vecmath.h"

class CutsceneDirector : public eng::Component {
  public:
    struct Shot {
        eng::Vec3 from, to;          // camera positions
        eng::Vec3 lookFrom, lookTo;  // points the camera looks at
        float seconds = 2;
    };
    std::vector<Shot> shots;
    eng::Ref<eng::GameObject> camera;

    float duration() const;
    bool playing() const { return playing_; }
    int plays() const { return plays_; }

  protected:
    void onEnable() override;
    void onDisable() override { playing_ = false; }
    void onUpdate() override;

  private:
    void pose(float t);
    bool playing_ = false;
    int plays_ = 0;
    float elapsed_ = 0;
};
