#pragma once
// Scripted input for demos and end-to-end runs: timed presses on interface controls named by
// their object name, and taps at screen points, played as a player would make them.
//
// One step per line, '#' starts a comment; times are seconds of unscaled game time from the
// start of the run:
//   at 2.5 press AcceptButton        a tap on the active control of that name (the rest of the line)
//   at 4 tap 960 540                 a tap at a point of the 1920x1080 reference screen
//   at 6 slide MusicSlider 0.3       moves a slider to a value
//   at 7 type NameField Rita         types into an input field
//   at 8 drag 230 230 230 380 2.5    a finger down at the first point, slid to the second and
//                                    held there for 2.5 s (a joystick push, a held pedal)
//   at 8 key space down              holds a keyboard key (the keyboard's own name) until
//   at 9 key space up                its "up" step
#include <string>
#include <vector>

#include "engine/core/system.h"
#include "engine/input/ui_events.h"

namespace eng {

struct ScriptStep {
    double at = 0;
    std::string action;  // press, tap, slide, type, key
    std::string target;  // object name
    Vec2 point;
    float value = 0;
    std::string text;
    Vec2 to;  // drag: where the finger slides to
};

class InputScript : public WorldSystem {
  public:
    // Reads the script; lines it cannot read are logged and skipped. False when no step was read.
    bool parse(const std::string& source);
    // False only when the file cannot be read (an empty script plays nothing).
    bool load(const std::string& path);
    void beforeUpdate(World& world) override;

    const std::vector<ScriptStep>& steps() const { return steps_; }
    // Presses and taps as a finger on the screen (down on one frame, up on the next) through
    // the input record, so only what a touch reaches is pressed: a phone's touch-only play.
    bool throughTouches = false;
    bool finished() const { return next_ >= steps_.size(); }

  private:
    void perform(World& world, const ScriptStep& step);
    void touch(World& world, Vec2 at);
    std::vector<ScriptStep> steps_;
    size_t next_ = 0;
    bool lift_ = false;  // a scripted finger is down and comes up this frame
    Vec2 liftAt_;
    UIEventSystem events_;
    struct Held {
        int finger;
        Vec2 at;
        double until;
    };
    std::vector<Held> held_;  // dragging fingers, lifted when their time is up
    int nextFinger_ = 20;
};

}  // namespace eng
