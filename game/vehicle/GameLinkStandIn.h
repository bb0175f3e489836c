#pragma once
// Until the gameplay controller, HUD and ad handler are wired in, the link uses this record.
#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "game/vehicle/GameLink.h"

namespace gamelink {

class StandIn : public eng::WorldSystem {
public:
    std::vector<eng::Ref<eng::GameObject>> exhausts;
    bool leaveCarVisible = true;
    int leaveCarChanges = 0;
    eng::Ref<eng::GameObject> player;
    int mode = 0;
    std::vector<eng::Ref<eng::GameObject>> checkpoints;
    std::vector<eng::Ref<eng::GameObject>> destinations;
    std::function<bool(eng::Vec3, eng::Vec3, std::vector<eng::Vec3>&)> pathQuery;

    static StandIn& of(eng::World& world);
};

}  // namespace gamelink
