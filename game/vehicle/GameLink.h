#pragma once
// What the nitro needs from the rest of the gameplay scene: the controlled car's exhaust
// flames, the gameplay camera's field of view, the HUD's leave-car button and rewarded ads.
#include <functional>
#include <vector>

#include "engine/core/vecmath.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace gamelink {

// The object the player controls now: the walking character or the driven car.
eng::GameObject* currentPlayer(eng::World& world);
// The run's mode (ModeTypes as int) and the current level's checkpoints and pick-up/drop-off
// markers, in order.
int currentMode(eng::World& world);
std::vector<eng::GameObject*> levelCheckpoints(eng::World& world);
std::vector<eng::GameObject*> levelDestinations(eng::World& world);

// The exhaust flame objects of the car the player controls (empty on foot).
std::vector<eng::GameObject*> currentPlayerExhausts(eng::World& world);
// The gameplay camera's field of view; false / no effect when there is no camera.
bool cameraFieldOfView(eng::World& world, float& fov);
void setCameraFieldOfView(eng::World& world, float fov);
void setLeaveCarButtonVisible(eng::World& world, bool visible);
// The reward runs only once the ad has been watched; an unavailable ad shows the shared notice.
void showRewardedVideo(eng::World& world, std::function<void()> reward);

// The navigation-mesh path over all areas; false when there is none.
bool calculatePath(eng::World& world, eng::Vec3 from, eng::Vec3 to, std::vector<eng::Vec3>& corners);

}  // namespace gamelink
