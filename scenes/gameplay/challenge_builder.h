#pragma once
// The Parking and Drift levels from "gameplay/levels.json". Parking: a marked bay at a kerb of
// the city with cones at its far end, the car starting down the street; the level chosen in
// the menu's level list is switched on. Drift: ten level objects in the drift arena under a
// levelmanagerb, which keeps the level chosen in the drift picker.
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/world.h"
#include "game/core/DataHolder.h"

class ChallengeLevel;

namespace gameplay_scene {

struct ChallengeLevels {
    std::vector<ChallengeLevel*> parking;  // index = level number (entry 0 unused)
    std::vector<ChallengeLevel*> drift;    // index = drift level (levelNo)
    ChallengeLevel* active = nullptr;      // the level this run plays
};

// Builds the mode's levels (nothing in other modes); `driftCenter` is the drift arena's centre.
ChallengeLevels buildChallengeLevels(eng::World& world, const nlohmann::json& data, ModeTypes mode, int level,
                                     eng::Vec3 driftCenter);

}  // namespace gameplay_scene
