#pragma once
// Frame and physics-step time. Scaled time stops at time scale 0; unscaled time never does.

namespace eng {

enum class SleepTimeout { SystemSetting, NeverSleep };

class Time {
public:
    // Inside a physics step these report the fixed step and the physics clock.
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double unscaledTime() const { return unscaledTime_; }
    double fixedTime() const { return fixedTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    float timeScale() const { return timeScale_; }
    long frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    void setFixedDeltaTime(float dt) { fixedDeltaTime_ = dt > 0 ? dt : fixedDeltaTime_; }

    // Read by the window loop; headless runs ignore them.
    int targetFrameRate = -1;
    SleepTimeout sleepTimeout = SleepTimeout::SystemSetting;
    float maximumDeltaTime = 1.0f / 3.0f;

private:
    friend class World;
    float deltaTime_ = 0, unscaledDeltaTime_ = 0;
    double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0;
    float fixedDeltaTime_ = 0.02f;
    float timeScale_ = 1.0f;
    long frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace eng
