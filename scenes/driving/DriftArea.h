#pragma once
// The drift pad: a marked square of asphalt in the city where sliding scores. The counter's
// texts sit on the HUD; entering the pad starts counting, leaving it banks the run, the gates
// on the pad raise the multiplier and hitting a cone loses the running points.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/vecmath.h"

class ScoreManager;

namespace scenes::driving {

struct DriftArea {
    ScoreManager* score = nullptr;
    eng::GameObject* pad = nullptr;  // the trigger volume over the pad
    std::vector<eng::GameObject*> gates;
    std::vector<eng::GameObject*> cones;
};

// `canvas`: the HUD canvas for the score texts; `parent`: the city object holding the pad.
DriftArea buildDriftArea(eng::World& world, eng::GameObject* canvas, eng::GameObject* parent, eng::Vec3 center,
                         float size = 90);

}  // namespace scenes::driving
