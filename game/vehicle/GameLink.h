#pragma once
// What the nitro needs from the rest of the gameplay scene: the controlled car's exhaust
// flames, the gameplay camera's field of view, the HUD's leave-car button and rewarded ads.
#include <functional>
#include <vector>

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace gamelink {

// The exhaust flame objects of the car the player controls (empty on foot).
std::vector<eng::GameObject*> currentPlayerExhausts(eng::World& world);
// The gameplay camera's field of view; false / no effect when there is no camera.
bool cameraFieldOfView(eng::World& world, float& fov);
void setCameraFieldOfView(eng::World& world, float fov);
void setLeaveCarButtonVisible(eng::World& world, bool visible);
// The reward runs only once the ad has been watched; an unavailable ad shows the shared notice.
void showRewardedVideo(eng::World& world, std::function<void()> reward);

}  // namespace gamelink
