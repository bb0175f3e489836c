#include "game/vehicle/GameLink.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/services/AdHandler.h"
#include "game/vehicle/GameLinkStandIn.h"

namespace gamelink {

StandIn& StandIn::of(eng::World& world) {
    if (auto* s = world.system<StandIn>()) return *s;
    return world.addSystem<StandIn>();
}

namespace {
std::vector<eng::GameObject*> live(const std::vector<eng::Ref<eng::GameObject>>& refs) {
    std::vector<eng::GameObject*> out;
    for (auto& e : refs) out.push_back(e.get());
    return out;
}
}  // namespace

std::vector<eng::GameObject*> currentPlayerExhausts(eng::World& w) {
    std::vector<eng::GameObject*> out;
    for (auto* o : live(StandIn::of(w).exhausts))
        if (o) out.push_back(o);
    return out;
}

eng::GameObject* currentPlayer(eng::World& w) { return StandIn::of(w).player.get(); }
int currentMode(eng::World& w) { return StandIn::of(w).mode; }
std::vector<eng::GameObject*> levelCheckpoints(eng::World& w) { return live(StandIn::of(w).checkpoints); }
std::vector<eng::GameObject*> levelDestinations(eng::World& w) { return live(StandIn::of(w).destinations); }

bool calculatePath(eng::World& w, eng::Vec3 from, eng::Vec3 to, std::vector<eng::Vec3>& corners) {
    auto& q = StandIn::of(w).pathQuery;
    corners.clear();
    return q && q(from, to, corners);
}

namespace {
eng::Camera* gameplayCamera(eng::World& w) { return eng::Camera::main(w); }
}  // namespace

bool cameraFieldOfView(eng::World& w, float& fov) {
    auto* cam = gameplayCamera(w);
    if (!cam) return false;
    fov = cam->fieldOfView;
    return true;
}

void setCameraFieldOfView(eng::World& w, float fov) {
    if (auto* cam = gameplayCamera(w)) cam->fieldOfView = fov;
}

void setLeaveCarButtonVisible(eng::World& w, bool visible) {
    auto& s = StandIn::of(w);
    s.leaveCarVisible = visible;
    ++s.leaveCarChanges;
}

void showRewardedVideo(eng::World& w, std::function<void()> reward) {
    auto* ads = w.findObjectOfType<AdHandler>(true);
    if (!ads) {
        eng::Log::warning("No ad handler in the scene: rewarded video not shown");
        return;
    }
    ads->ShowRewardedVideo(std::move(reward));
}

}  // namespace gamelink
