#pragma once
// The ring level's course: rings shown one at a time, each passed ring showing the next, the
// last one marking the finish, and the HUD's reset button that puts a stopped car back at its
// last recorded spot once a ring has been passed.
#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/vecmath.h"

class levelonemission;
class ResetCar;

namespace scenes::driving {

struct RingCourse {
    std::vector<eng::GameObject*> rings;
    std::vector<levelonemission*> passed;  // one controller per ring, x = the next ring's index
    eng::GameObject* resetButton = nullptr;
    ResetCar* reset = nullptr;
};

// `points`: ring centres in order (each ring faces the next). `onFinished` runs when the
// player passes the last ring (the HUD's CompleteCall).
RingCourse buildRingCourse(eng::World& world, eng::GameObject* parent, eng::GameObject* canvas,
                           const std::vector<eng::Vec3>& points, std::function<void()> onFinished = {});

}  // namespace scenes::driving
