/*
 * Answers questions about the gameplay scene by reading singletons such as GameManager and
 * MissionManager afresh on each call, so callers hold no references to them. A missing manager,
 * level, camera or HUD gives null, an empty list, false or no effect, and a missing DataHolder
 * reads as open-world mode. The route lists come from the current level's arrays, both
 * field-of-view calls share one camera lookup, and path corners return through the caller's
 * vector.
 */
#include "game/vehicle/GameLink.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/render/camera.h"
#include "game/core/DataHolder.h"
#include "game/garage/CarParts.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/MissionManager.h"
#include "game/gameplay/UIManager_Pro.h"
#include "game/services/AdHandler.h"

namespace gamelink {

namespace {
// References that yield null stay in the result, so indexes match the source array and callers
// must check each entry.
std::vector<eng::GameObject*> live(const std::vector<eng::Ref<eng::GameObject>>& refs) {
    std::vector<eng::GameObject*> out;
    for (auto& e : refs) out.push_back(e.get());
    return out;
}

// The gameplay camera: the one on GameManager's camera object, else the main camera.
eng::Camera* gameplayCamera(eng::World& w) {
    if (auto* gm = GameManager::Instance)
        if (auto* o = gm->cam.get())
            if (auto* c = o->getComponentInChildren<eng::Camera>(true)) return c;
    return eng::Camera::main(w);
}
}  // namespace

// Null means either no GameManager or no current player.
eng::GameObject* currentPlayer(eng::World&) {
    auto* gm = GameManager::Instance;
    return gm ? gm->CurrentPlayer.get() : nullptr;
}

int currentMode(eng::World&) {
    auto* data = DataHolder::Instance;
    return static_cast<int>(data ? data->CurrentModeType : ModeTypes::OpenWorld);
}

// Returns the opening gate, if it is unlisted, followed by CheckpointArray in order, nulls
// included. With tagged root children A and B and an array of B and C, the result is A, B, C.
std::vector<eng::GameObject*> levelCheckpoints(eng::World&) {
    auto* mm = MissionManager::Instance;
    if (!mm || !mm->currentLevelClass) return {};
    const LevelClass& level = *mm->currentLevelClass;
    std::vector<eng::GameObject*> out;
    // The opening gate is shown from the start and is not in CheckpointArray (the array holds
    // the gates each pass switches on), yet it is the first target of the route.
    if (auto* root = level.MainLevelObj.get())
        for (auto* child : root->children()) {
            if (!child->compareTag("CheckPoint") && !child->compareTag("Finish")) continue;
            bool listed = false;
            for (auto& c : level.CheckpointArray) listed = listed || c.get() == child;
            if (!listed) out.push_back(child);
            // The search ends at the first tagged child, listed or not, so later gates outside the
            // array are not added.
            break;
        }
    for (auto* o : live(level.CheckpointArray)) out.push_back(o);
    return out;
}

// Keeps the level's order; entries can be null.
std::vector<eng::GameObject*> levelDestinations(eng::World&) {
    auto* mm = MissionManager::Instance;
    if (!mm || !mm->currentLevelClass) return {};
    return live(mm->currentLevelClass->DestinationArray);
}

std::vector<eng::GameObject*> currentPlayerExhausts(eng::World& w) {
    std::vector<eng::GameObject*> out;
    auto* player = currentPlayer(w);
    auto* parts = player ? player->getComponent<CarParts>() : nullptr;
    if (!parts) return out;
    // Nulls are dropped here, so entries need no check, but positions can differ from those in
    // Exauts.
    for (auto* o : live(parts->Exauts))
        if (o) out.push_back(o);
    return out;
}

// fov is written only on success; on false the caller's value is unchanged.
bool cameraFieldOfView(eng::World& w, float& fov) {
    auto* cam = gameplayCamera(w);
    if (!cam) return false;
    fov = cam->fieldOfView;
    return true;
}

void setCameraFieldOfView(eng::World& w, float fov) {
    if (auto* cam = gameplayCamera(w)) cam->fieldOfView = fov;
}

void setLeaveCarButtonVisible(eng::World&, bool visible) {
    auto* hud = UIManager_Pro::Instance;
    if (auto* b = hud ? hud->GetOutOfCar.get() : nullptr) b->gameObject().setActive(visible);
}

// With no handler the reward is discarded without running, and only the log tells.
void showRewardedVideo(eng::World& w, std::function<void()> reward) {
    auto* ads = w.findObjectOfType<AdHandler>(true);
    if (!ads) {
        eng::Log::warning("No ad handler in the scene: rewarded video not shown");
        return;
    }
    ads->ShowRewardedVideo(std::move(reward));
}

bool calculatePath(eng::World& w, eng::Vec3 from, eng::Vec3 to, std::vector<eng::Vec3>& corners) {
    auto* mesh = eng::NavigationSystem::of(w).navMesh();
    // Cleared before the mesh check, so a false result never leaves corners from an earlier query
    // behind.
    corners.clear();
    if (!mesh) return false;
    eng::NavMeshPath path;
    path.corners.swap(corners);  // reuse the caller's storage
    mesh->calculatePath(from, to, path);
    corners.swap(path.corners);
    // A partial path (target beyond reach) still guides the player toward it.
    bool found = path.status != eng::NavMeshPath::Status::Invalid && !corners.empty();
    if (!found) corners.clear();
    return found;
}

}  // namespace gamelink
