#pragma once
// The first open-world visit's tutorial: a welcome card, a trigger beside the parked car, a
// driving gate reached along the minimap's route line, and a lesson card about the route
// line, calls, the ramp and the phone. Later visits show the normal controls at once.
#include "engine/core/world.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/UIManager_Pro.h"

class TutorialManager;

namespace gameplay_scene {

TutorialManager* buildTutorial(eng::World& w, UIManager_Pro& hud, eng::Vec3 carAt);

}  // namespace gameplay_scene
