#pragma once
// Mission levels from "gameplay/levels.json". Checkpoint levels: the first checkpoint is
// shown at the start, `CheckpointArray` holds the following checkpoints and then the finish,
// each switched on when the one before is driven through. Pick-up-and-drop levels: a pick-up
// volume, a drop-off volume switched on through its parent, and a passenger at the kerb.
// Entry 0 of both lists is an empty level: the level number is the index. A level's
// "destinationCutscenes" glance at the first gate (pick-up and drop-off: where the passenger
// waits, then where they go once seated), "endCutscene" circles the car at the finish and
// "failCutscene" pulls away from it when the time runs out.
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/world.h"
#include "game/gameplay/MissionManager.h"

namespace gameplay_scene {

struct LevelRoute {
    std::vector<eng::Vec3> points;  // street points from the start to the end, for bots and cutscenes
};

struct Levels {
    std::vector<LevelClass> checkpoint;
    std::vector<LevelClass> pickDrop;
    std::vector<LevelRoute> checkpointRoutes;
    std::vector<LevelRoute> pickDropRoutes;
    // The failure shot the levels marked "failCutscene" play before their result.
    CutsceneDirector* failCutScene = nullptr;
};

Levels buildLevels(eng::World& world, const nlohmann::json& data, float roadWidth);

}  // namespace gameplay_scene
