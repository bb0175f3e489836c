#pragma once
// The people on the pavements of the gameplay city: a crowd of low-poly walkers in varied
// colours around the player, walking the pavements and zebra crossings on their own
// navigation mesh, moved by the root motion of their walk, run and fall states.
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/render/mesh.h"
#include "engine/traffic/pedestrians.h"
#include "scenes/gameplay/city_builder.h"
#include "scenes/gameplay/city_props.h"

namespace gameplay_scene {

// Pavement strips (cut at the junctions), the crossings over the roads as walkable ground and
// the posts and trunks on the pavements as blocked ground.
struct PavementGeometry {
    eng::TriangleMesh walkable, blocked;
};
PavementGeometry pavementGeometry(const City& city, const StreetDressing& dressing, float pavement);
eng::NavMeshBuildSettings pedestrianNavigationSettings();

// Walker `index`: the figure, its Animator and poses, the root motion of its states and the
// behaviours that apply it; every part is `box` (a unit box) scaled.
eng::GameObject* buildWalker(eng::World& world, int index, const eng::MeshRef& box);

// The crowd object "Pedestrians" following the player (GameManager's current player).
eng::PedestrianCrowd* buildPedestrians(eng::World& world, const City& city, const StreetDressing& dressing,
                                       float pavement);

}  // namespace gameplay_scene
