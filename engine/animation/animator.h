#pragma once
// A small state machine for characters, the dog and pulsing HUD texts: bool parameters and
// triggers drive transitions between named states. It plays nothing itself; a renderer or
// game code reads the current state. Tests read it too.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/vecmath.h"

namespace eng {

class Animator : public Component {
  public:
    struct Transition {
        std::string from;  // "" or "*": from any state
        std::string to;
        std::string parameter;  // a bool, or a trigger
        bool value = true;      // bool parameters: the value that takes the transition
        bool trigger = false;   // a trigger, consumed when taken
        float exitTime = 0;     // seconds in `from` before it may be taken
    };

    std::string defaultState = "Idle";
    std::vector<Transition> transitions;
    float speed = 1.0f;

    void addTransition(Transition t) { transitions.push_back(std::move(t)); }

    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    bool isTriggerSet(const std::string& name) const;

    const std::string& currentState() const { return state_.empty() ? defaultState : state_; }
    float timeInState() const { return timeInState_; }
    // Jumps to a state at once (a renderer's "play").
    void play(const std::string& state);

    // Root motion: how far each state carries its object, metres per second in the object's
    // own frame (a step forward in a vault). Nothing moves unless a behaviour applies it.
    std::vector<std::pair<std::string, Vec3>> rootMotion;
    // Root motion as a clip: the displacement of the object from the start of the state, in its
    // own frame, keyed over the state's time (linear between keys). A looping clip carries on
    // by the whole cycle's displacement every `length` seconds (a stride that surges at each
    // step); a one-shot clip holds its last key (a stumble back that comes to rest).
    struct RootMotionClip {
        std::string state;
        float length = 1;  // seconds of one cycle
        bool loop = true;
        std::vector<std::pair<float, Vec3>> keys;  // (time, displacement), times rising from 0
        Vec3 displacementAt(float time) const;
    };
    std::vector<RootMotionClip> rootMotionClips;
    // This frame's root motion of the current state in world space (a clip's, else the
    // state's velocity times the frame time).
    Vec3 deltaPosition() const;
    void applyBuiltinRootMotion();

  protected:
    void onEnable() override;
    void onUpdate() override;

  private:
    struct Param {
        std::string name;
        bool value = false;
        bool trigger = false;
    };
    Param* find(const std::string& name);
    const Param* find(const std::string& name) const;
    std::vector<Param> params_;
    std::string state_;
    float timeInState_ = 0;
    float previousTimeInState_ = 0;  // before this frame's advance: the clip's step is the difference
};

}  // namespace eng
