#pragma once
// Puts the driving pieces into the gameplay scene: the touch driving controls inside the
// HUD's car controls panel (so they show whenever the player drives), the minimap route line,
// nitro on the player's cars, the drift pad (the city's drift arena), a ring run on the
// southern avenue (open world), breakable poles and traffic that gives up after touching the
// player.
#include "engine/core/game_object.h"
#include "scenes/driving/DrivingControls.h"
#include "scenes/driving/DriftArea.h"
#include "scenes/driving/RingCourse.h"

namespace eng {
class Camera;
}
class GameManager;
class MapLine;
class UIManager_Pro;

namespace scenes::driving {

struct GameplayDriving {
    DrivingControls controls;
    MapLine* route = nullptr;
    DriftArea drift;
    RingCourse rings;
};

// Call after the HUD, the GameManager (with its Mapline and cars) and the city exist.
struct DriftSpot {
    eng::Vec3 center{240, 0, -240};
    float size = 50;
};
GameplayDriving installDriving(eng::World& world, UIManager_Pro* hud, GameManager* gm, eng::Camera* minimap,
                               eng::GameObject* cityRoot, DriftSpot drift = {});

}  // namespace scenes::driving
