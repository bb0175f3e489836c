#pragma once
// Frame and physics-step time. Scaled time stops at time scale 0; unscaled time never does.
#include <set>
#include <string>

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
    // The scale the game runs at: 0 while anything holds the clock, else the game's own scale.
    float timeScale() const { return holds_.empty() ? timeScale_ : 0.0f; }
    // The scale the game set, whether or not the clock is held.
    float gameTimeScale() const { return timeScale_; }
    long frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    // Holds stop the clock without touching the game's own scale, so whatever the game sets
    // meanwhile (a panel closing, a pause menu) is what runs once the last hold is released.
    // Each reason holds once; releasing a reason that holds nothing does nothing.
    void hold(const std::string& reason) { holds_.insert(reason); }
    void release(const std::string& reason) { holds_.erase(reason); }
    bool held() const { return !holds_.empty(); }
    bool heldBy(const std::string& reason) const { return holds_.count(reason) != 0; }
    // Whether anything other than `reason` holds the clock: a cover that keeps its own time
    // under its hold still stands still under another one.
    bool heldBesides(const std::string& reason) const { return holds_.size() > holds_.count(reason); }
    const std::set<std::string>& holds() const { return holds_; }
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
    std::set<std::string> holds_;
    long frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace eng
