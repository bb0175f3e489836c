#include "game/vehicle/GameLink.h"

#include "engine/core/world.h"
#include "game/vehicle/GameLinkStandIn.h"

namespace gamelink {

StandIn& StandIn::of(eng::World& world) {
    if (auto* s = world.system<StandIn>()) return *s;
    return world.addSystem<StandIn>();
}

std::vector<eng::GameObject*> currentPlayerExhausts(eng::World& w) {
    std::vector<eng::GameObject*> out;
    for (auto& e : StandIn::of(w).exhausts)
        if (auto* o = e.get()) out.push_back(o);
    return out;
}

bool cameraFieldOfView(eng::World& w, float& fov) {
    auto& s = StandIn::of(w);
    if (!s.hasCamera) return false;
    fov = s.fov;
    return true;
}

void setCameraFieldOfView(eng::World& w, float fov) { StandIn::of(w).fov = fov; }

void setLeaveCarButtonVisible(eng::World& w, bool visible) {
    auto& s = StandIn::of(w);
    s.leaveCarVisible = visible;
    ++s.leaveCarChanges;
}

void showRewardedVideo(eng::World& w, std::function<void()> reward) {
    auto& s = StandIn::of(w);
    ++s.adsShown;
    if (s.adAvailable && reward) reward();
}

}  // namespace gamelink
