#pragma once
// The minimap route: a navigation mesh over the city's streets and the scrolling line on the
// gameplay controller's "Mapline" object. Call after the city is built; the line stays off
// until the gameplay controller switches it on (3 s into a mission, or by a phone mission).
#include "engine/core/game_object.h"
#include "engine/navigation/nav_mesh.h"

namespace eng {
class Camera;
}
class MapLine;

namespace scenes::driving {

// Layer of the route line: only the minimap camera draws it.
constexpr int kRouteLayer = 9;

// Navigation for cars: coarse cells, a car's width as the clearance.
eng::NavMeshBuildSettings carNavigationSettings();

// Sets up the route line on `mapline`; the navigation mesh is built from the scene's static
// colliders on the first frame (a log line when nothing is walkable).
MapLine* addRouteLine(eng::World& world, eng::GameObject* mapline, eng::Camera* minimap, float height = 60);

}  // namespace scenes::driving
