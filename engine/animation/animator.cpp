/*
 * Keeps named parameters and a current state, switches state when a transition's conditions hold,
 * and turns the state into root motion. The setters only store values; each update advances the
 * state clock, then tests the transitions and switches through play(). Root motion is measured
 * between the clock values before and after that advance, so applying it twice in one update moves
 * the object twice.
 */
#include "engine/animation/animator.h"

#include <cmath>

#include "engine/core/world.h"

namespace eng {

// The pointer goes into params_, so a later push_back may invalidate it: use it at once and do not
// keep it.
Animator::Param* Animator::find(const std::string& name) {
    for (auto& p : params_)
        if (p.name == name) return &p;
    return nullptr;
}

const Animator::Param* Animator::find(const std::string& name) const {
    for (auto& p : params_)
        if (p.name == name) return &p;
    return nullptr;
}

void Animator::setBool(const std::string& name, bool value) {
    if (Param* p = find(name)) {
        p->value = value;
        p->trigger = false;
    } else {
        params_.push_back({name, value, false});
    }
}

bool Animator::getBool(const std::string& name) const {
    const Param* p = find(name);
    return p && !p->trigger && p->value;
}

void Animator::setTrigger(const std::string& name) {
    if (Param* p = find(name)) {
        p->value = true;
        p->trigger = true;
    } else {
        params_.push_back({name, true, true});
    }
}

void Animator::resetTrigger(const std::string& name) {
    if (Param* p = find(name); p && p->trigger) p->value = false;
}

bool Animator::isTriggerSet(const std::string& name) const {
    const Param* p = find(name);
    return p && p->trigger && p->value;
}

void Animator::play(const std::string& state) {
    state_ = state;
    timeInState_ = 0;
    // With both times at zero, a clip's step is zero on the frame of the switch rather than
    // measured from the old state's time.
    previousTimeInState_ = 0;
}

void Animator::onEnable() {
    if (state_.empty()) state_ = defaultState;
}

void Animator::onUpdate() {
    previousTimeInState_ = timeInState_;
    timeInState_ += world().time().deltaTime() * speed;
    // One transition per frame, the first that applies in list order.
    for (const Transition& t : transitions) {
        if (!t.from.empty() && t.from != "*" && t.from != currentState()) continue;
        // An any-state transition does not re-enter its own target, which would restart the clock
        // for as long as its condition holds.
        if (t.to == currentState() && (t.from.empty() || t.from == "*")) continue;
        if (timeInState_ < t.exitTime) continue;
        Param* p = find(t.parameter);
        // A trigger is consumed only after the state and exit time checks, so one set too early
        // stays pending. A bool transition with an empty parameter depends on exit time alone; an
        // unknown name blocks it.
        if (t.trigger) {
            if (!p || !p->trigger || !p->value) continue;
            p->value = false;
        } else if (!t.parameter.empty() && (!p || p->trigger || p->value != t.value)) {
            continue;
        }
        play(t.to);
        break;
    }
}

Vec3 Animator::RootMotionClip::displacementAt(float time) const {
    if (keys.empty()) return {};
    Vec3 base{};
    // With length 1 and a last key of 2 m, time 2.25 gives 2 whole cycles, a base of 4 m and a
    // lookup at 0.25.
    if (loop && length > 1e-4f && time > length) {
        float cycles = std::floor(time / length);
        base = keys.back().second * cycles;
        time -= cycles * length;
    }
    if (time <= keys.front().first) return base + keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i)
        if (time <= keys[i].first) {
            const auto& [t0, d0] = keys[i - 1];
            const auto& [t1, d1] = keys[i];
            // Two keys at the same time would divide by zero; the later one is taken instead.
            float k = t1 > t0 ? (time - t0) / (t1 - t0) : 1.0f;
            return base + d0 + (d1 - d0) * k;
        }
    return base + keys.back().second;
}

Vec3 Animator::deltaPosition() const {
    for (const RootMotionClip& clip : rootMotionClips)
        if (clip.state == currentState())
            return transform().transformDirection(clip.displacementAt(timeInState_) -
                                                  clip.displacementAt(previousTimeInState_));
    for (const auto& [name, velocity] : rootMotion)
        if (name == currentState())
            return transform().transformDirection(velocity) * world().time().deltaTime();
    return {};
}

void Animator::applyBuiltinRootMotion() {
    Vec3 d = deltaPosition();
    if (d.sqrLength() > 0) transform().setPosition(transform().position() + d);
}

}  // namespace eng
