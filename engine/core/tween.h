#pragma once
// Value tweens prepared on an object and driven by play, pause and rewind, e.g. a text that
// pulses while a counter runs. A tween moves its progress from 0 to 1 over `duration`
// (scaled time unless `ignoreTimeScale`), eases it and hands it to apply().
#include <functional>

#include "engine/core/component.h"
#include "engine/core/vecmath.h"

namespace eng {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack };
float applyEase(Ease ease, float t);

class Tween : public Component {
  public:
    float duration = 0.25f;
    Ease ease = Ease::OutQuad;
    // -1: repeats until paused or rewound; n > 0: plays n times.
    int loops = 1;
    // Repeats run back to the start instead of jumping there.
    bool yoyo = false;
    bool ignoreTimeScale = false;
    // Called with the eased progress whenever it changes; subclasses may override apply().
    std::function<void(float)> onValue;

    // Starts (or resumes) from where the tween stands.
    void play();
    void pause() { playing_ = false; }
    // Back to the start value and stopped.
    void rewind();
    // Back to the start and playing.
    void restart();

    bool isPlaying() const { return playing_; }
    float progress() const { return progress_; }
    int playCount() const { return plays_; }
    int rewindCount() const { return rewinds_; }

  protected:
    void onUpdate() override;
    virtual void apply(float eased);

  private:
    void applyProgress();

    bool playing_ = false;
    bool forward_ = true;
    float progress_ = 0;
    int loopsDone_ = 0;
    int plays_ = 0;
    int rewinds_ = 0;
};

// Scales the object from `from` to `to`; with yoyo and loops -1 a steady pulse.
class ScaleTween : public Tween {
  public:
    Vec3 from{1, 1, 1};
    Vec3 to{1.15f, 1.15f, 1.15f};

  protected:
    void apply(float eased) override;
};

}  // namespace eng
