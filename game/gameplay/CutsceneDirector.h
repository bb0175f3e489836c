#pragma once
// A cutscene: plays when its object is activated and lasts `duration` seconds. While it plays
// its camera (a child object) flies through the shots, one straight move per shot, optionally
// circling the point it looks at.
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
        float turnDegrees = 0;  // the camera circles the look point by this much over the shot
    };
    std::vector<Shot> shots;
    eng::Ref<eng::GameObject> camera;
    // Shots given around the player's car instead of fixed points: x to the car's right, z
    // ahead of it, y up. `placeAround` fixes them where the car stands when the cutscene starts.
    bool aroundPlayer = false;
    void placeAround(eng::Vec3 origin, float yawDegrees);

    float duration() const;
    bool playing() const { return playing_; }
    int plays() const { return plays_; }

  protected:
    void onEnable() override;
    void onDisable() override { playing_ = false; }
    void onUpdate() override;

  private:
    void pose(float t);
    eng::Vec3 placed(eng::Vec3 p) const;
    bool playing_ = false;
    int plays_ = 0;
    float elapsed_ = 0;
    eng::Vec3 origin_{};
    float yaw_ = 0;
};
