#pragma once
// The gameplay HUD: top bar (level, objective, countdown, checkpoints, coins), gauges (health,
// fuel, ramp), the gear, driving and walking controls, and the pause, settings, loading,
// complete, fail, wasted, repair and low-fuel panels, each button bound to its operation.
#include <string>

#include "engine/core/world.h"
#include "engine/ui/controls.h"
#include "game/gameplay/UIManager_Pro.h"

class WalkJoystick;
class JumpButton;

namespace gameplay_scene {

struct HudOptions {
    bool mission = false;  // a timed level: the countdown runs and its result counts
    std::string objective;
    // Free roaming: the objective follows the player in and out of cars.
    std::string objectiveOnFoot, objectiveDriving;
};

struct Hud {
    UIManager_Pro* manager = nullptr;
    eng::Text* gearText = nullptr;
    WalkJoystick* joystick = nullptr;
    JumpButton* jump = nullptr;
    eng::Button* ballButton = nullptr;  // the dog's ball, on the walking controls
};

Hud buildHud(eng::World& world, const HudOptions& options);

}  // namespace gameplay_scene
