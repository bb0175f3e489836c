#pragma once
// Cutscenes: a camera moved along keyframes, starting when the player's object is
// activated. Callers read `duration()` to wait for the end.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace eng {

struct CameraKeyframe {
    float time = 0;  // seconds from the start
    Vec3 position;
    Quat rotation;
};

class CutscenePlayer : public Component {
  public:
    std::vector<CameraKeyframe> keys;  // in time order
    Ref<GameObject> camera;            // what moves; empty: this object
    bool playOnEnable = true;
    bool deactivateWhenDone = false;
    Event<> onFinished;

    float duration() const { return keys.empty() ? 0.0f : keys.back().time; }
    float time() const { return time_; }
    bool isPlaying() const { return playing_; }
    void play();
    void stop() { playing_ = false; }

  protected:
    void onEnable() override;
    void onDisable() override { playing_ = false; }
    void onUpdate() override;

  private:
    void apply();
    float time_ = 0;
    bool playing_ = false;
};

// The minimap's camera: looks straight down from `height` above the object it follows
// (its parent when `target` is empty, as game code re-parents it under the player),
// north up unless it turns with the target.
class MinimapCamera : public Component {
  public:
    Ref<GameObject> target;
    float height = 120.0f;
    bool rotateWithTarget = false;

  protected:
    void onLateUpdate() override;
};

}  // namespace eng
