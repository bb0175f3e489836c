#include "scenes/gameplay/level_builder.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/audio/clip_loader.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/gameplay/CutsceneDirector.h"
#include "game/gameplay/LevelScripts.h"
#include "game/gameplay/Passenger.h"
#include "scenes/gameplay/scene_kit.h"

namespace gameplay_scene {

using eng::Color;
using eng::Vec3;

namespace {

// Heading in degrees about the vertical axis, 0 along +z and 90 along +x: from (0, 0, 0) to (10,
// 0, 0) gives atan2(10, 0), which is 90. Height is ignored, and equal points give 0.
float yawOf(Vec3 from, Vec3 to) {
    return std::atan2(to.x - from.x, to.z - from.z) * eng::kRad2Deg;
}

std::vector<Vec3> points(const nlohmann::json& list) {
    std::vector<Vec3> out;
    for (const auto& p : list) out.push_back(vec3(p));
    return out;
}

// A cutscene with its own camera, waiting switched off until the mission flow plays it.
CutsceneDirector* director(eng::World& w, const std::string& name) {
    auto* o = w.createObject(name);
    auto* d = o->addComponent<CutsceneDirector>();
    auto* cam = w.createObject("CutsceneCamera", o);
    auto* c = cam->addComponent<eng::Camera>();
    c->depth = 5;  // over the player cameras while it plays
    c->fieldOfView = 55;
    c->farClipPlane = 900;
    d->camera = cam;
    o->setActive(false);
    return d;
}

// A glance at the next place to drive to: up from behind `from`, then high over the marker at
// `to`, looking down along `arrival` (the street the car comes in by) so no block hides it.
CutsceneDirector* destinationShot(eng::World& w, const std::string& name, Vec3 from, Vec3 to,
                                  float arrivalYaw) {
    auto* d = director(w, name);
    Vec3 start = to - from;
    start.y = 0;
    start = start.length() > 1 ? start.normalized() : Vec3{0, 0, 1};
    Vec3 arrival = eng::Quat::euler(0, arrivalYaw, 0) * Vec3{0, 0, 1};
    // Up over the street, across above the tallest blocks, down over the street the car will
    // come in by: the camera never passes through a building.
    constexpr float kAbove = 85;
    Vec3 behind = from - start * 10.0f + Vec3{0, 16, 0};
    Vec3 high = from - start * 10.0f + Vec3{0, kAbove, 0};
    Vec3 overEnd = to - arrival * 14.0f;
    d->shots.push_back({behind, high, from + start * 15.0f, from + start * 30.0f, 1.0f});
    d->shots.push_back({high, overEnd + Vec3{0, kAbove, 0}, from + start * 30.0f, to, 1.4f});
    d->shots.push_back({overEnd + Vec3{0, kAbove, 0}, overEnd + Vec3{0, 42, 0}, to, to, 0.9f});
    return d;
}

// Round the car where it stopped, low and close: the finish as the player earned it.
CutsceneDirector* finishOrbit(eng::World& w, const std::string& name) {
    auto* d = director(w, name);
    d->aroundPlayer = true;
    d->shots.push_back({{-5.5f, 2.6f, 6.0f}, {-6.5f, 4.2f, 7.0f}, {0, 0.7f, 0}, {0, 0.9f, 0}, 4.0f, 220});
    return d;
}

// Up and away from the car that ran out of time.
CutsceneDirector* failShot(eng::World& w, const std::string& name) {
    auto* d = director(w, name);
    d->aroundPlayer = true;
    d->shots.push_back({{2.5f, 2.2f, -6.5f}, {5, 13, -13}, {0, 0.8f, 0}, {0, 0.2f, 0}, 2.5f, 30});
    return d;
}

// A fly-over of the route: high over the start looking down the first street, then along
// the route to the finish.
CutsceneDirector* flyOver(eng::World& w, const std::string& name, const std::vector<Vec3>& route) {
    auto* d = director(w, name);
    auto* o = &d->gameObject();
    // The sweep is heard once, when the fly-over first shows.
    o->addComponent<playCutSceneAudio>()->CutSceneClip = eng::loadClip(w, "audio/flyover_whoosh.wav");
    Vec3 a = route.front(), b = route.size() > 1 ? route[1] : route.front(), end = route.back();
    d->shots.push_back({a + Vec3{-30, 45, -30}, a + Vec3{-10, 25, -10}, a, b, 3.0f});
    Vec3 back = (a - b).normalized() * 25.0f;  // behind the first street, looking along the route
    d->shots.push_back({b + back + Vec3{0, 30, 0}, end + back + Vec3{0, 50, 0}, b, end, 3.5f});
    return d;
}

// The box is centred 2.5 above the road and is 5 high, so it reaches down to the surface; the arch
// is lowered by the same 2.5 to stand on the road. As a child with no turn of its own, the arch
// follows the trigger's yaw.
eng::GameObject* gate(eng::World& w, const std::string& name, eng::GameObject* parent, Vec3 at, float yaw,
                      float roadWidth, const std::string& tag, eng::MaterialRef glow) {
    auto* v = triggerBox(w, name, parent, at + Vec3{0, 2.5f, 0}, {roadWidth + 2, 5, 4}, tag, yaw);
    auto* a = arch(w, "Arch", v, {0, -2.5f, 0}, 0, roadWidth + 1, std::move(glow));
    a->transform().setLocalEulerAngles({0, 0, 0});
    return v;
}

// A glowing ring on the road, with the spot where the parked car is shown as its second child.
eng::GameObject* stopVolume(eng::World& w, const std::string& name, eng::GameObject* parent, Vec3 at,
                            float yaw, float /*roadWidth*/, const std::string& tag, eng::MaterialRef glow) {
    // The volume is the painted disc: a sphere on the road's surface with the disc's radius, so a
    // car stops the moment its body is over the ring, not metres beside it.
    constexpr float kRingRadius = 4.5f;
    auto* v = w.createObject(name, parent);
    v->tag = tag;
    v->transform().setLocalPosition(at + Vec3{0, 2, 0});
    if (yaw != 0) v->transform().setLocalEulerAngles({0, yaw, 0});
    auto* sphere = v->addComponent<eng::SphereCollider>();
    sphere->radius = kRingRadius;
    sphere->center = {0, -2, 0};
    sphere->isTrigger = true;
    auto* ring = meshObject(w, "Ring", v, eng::Mesh::cylinder(kRingRadius, 0.06f, 32), glow, {0, -1.95f, 0});
    meshObject(w, "Beacon", ring, eng::Mesh::cylinder(0.25f, 7, 8), glow, {0, 3.5f, 0});
    auto* spot = w.createObject("CarSpot", v);
    spot->transform().setLocalPosition({3.5f, -2 + 0.8f, 0});
    return v;
}

// Assembles a figure standing on the object's origin but does not place it: it starts inactive,
// with moveTowardTarget disabled. Being kinematic, the body is not pushed by forces or gravity.
// Shirt colours repeat after five, so n = 6 matches n = 1.
eng::GameObject* passenger(eng::World& w, eng::GameObject* parent, int n) {
    auto* p = w.createObject("Passenger" + std::to_string(n), parent);
    p->tag = "Passenger";
    const Color shirts[] = {{0.9f, 0.3f, 0.5f, 1},
                            {0.2f, 0.6f, 0.9f, 1},
                            {0.95f, 0.75f, 0.2f, 1},
                            {0.3f, 0.75f, 0.35f, 1},
                            {0.6f, 0.3f, 0.8f, 1}};
    meshObject(w, "Body", p, eng::Mesh::cylinder(0.28f, 1.1f, 10), paint("Shirt", shirts[n % 5]),
               {0, 0.95f, 0});
    meshObject(w, "Head", p, eng::Mesh::sphere(0.2f, 8, 10), paint("Skin", {0.9f, 0.72f, 0.58f, 1}),
               {0, 1.7f, 0});
    meshObject(w, "Legs", p, eng::Mesh::box({0.4f, 0.45f, 0.25f}), paint("Trousers", {0.15f, 0.18f, 0.3f, 1}),
               {0, 0.22f, 0});
    p->addComponent<eng::Animator>();
    auto* cap = p->addComponent<eng::CapsuleCollider>();
    cap->radius = 0.3f;
    cap->height = 1.8f;
    cap->center = {0, 0.9f, 0};
    p->addComponent<eng::Rigidbody>()->setKinematic(true);
    p->addComponent<moveTowardTarget>()->setEnabled(false);
    p->setActive(false);
    return p;
}

}  // namespace

Levels buildLevels(eng::World& w, const nlohmann::json& data, float roadWidth) {
    Levels out;
    auto* all = w.createObject("Levels");
    auto cpGlow = paint("CheckpointGlow", {1, 0.85f, 0.1f, 1}, {1.6f, 1.2f, 0.1f, 1});
    auto finishGlow = paint("FinishGlow", {0.2f, 1, 0.35f, 1}, {0.3f, 1.5f, 0.4f, 1});
    auto pickGlow = paint("PickUpGlow", {0.2f, 0.6f, 1, 1}, {0.3f, 0.9f, 1.6f, 1});
    auto dropGlow = paint("DropGlow", {1, 0.3f, 0.8f, 1}, {1.5f, 0.4f, 1.2f, 1});

    int n = 0;
    for (const auto& lj : data.at("checkpointLevels")) {
        LevelClass l;
        LevelRoute route;
        l.LevelType = lj.value("name", "");
        if (!lj.value("unused", false)) {
            auto* root = w.createObject("CheckpointLevel" + std::to_string(n), all);
            root->setActive(false);
            l.MainLevelObj = root;
            Vec3 start = vec3(lj.at("start").at("pos"));
            auto* pos = w.createObject("PlayerPos", root);
            pos->transform().setPosition(start + Vec3{0, 0.3f, 0});
            pos->transform().setEulerAngles({0, lj.at("start").value("yaw", 0.0f), 0});
            l.PlayerPos = pos;
            std::vector<Vec3> stops = points(lj.at("checkpoints"));
            stops.push_back(vec3(lj.at("finish")));
            Vec3 prev = start;
            for (size_t i = 0; i < stops.size(); ++i) {
                bool finish = i + 1 == stops.size();
                auto* g = gate(w, finish ? "Finish" : "CheckPoint" + std::to_string(i), root, stops[i],
                               yawOf(prev, stops[i]), roadWidth, finish ? "Finish" : "CheckPoint",
                               finish ? finishGlow : cpGlow);
                g->setActive(i == 0);
                if (i > 0) l.CheckpointArray.push_back(g);
                prev = stops[i];
            }
            route.points = points(lj.at("route"));
            l.TimeLimit = lj.value("time", 180.0f);
            // The gates stand while the start cutscenes show the way.
            l.ObjectsToTurnOnForThisLevel.push_back(root);
            if (lj.value("destinationCutscenes", false)) {
                DestinationPositions first;
                first.HasDestinationCutScene = true;
                first.DestinationCutScene = destinationShot(w, "FirstGateCutscene" + std::to_string(n), start,
                                                            stops.front(), yawOf(start, stops.front()));
                l.Destinations.push_back(std::move(first));
            }
            if (lj.value("endCutscene", false)) {
                l.HaveEndCutScene = true;
                l.FinalCutScene = finishOrbit(w, "FinishCutscene" + std::to_string(n));
            }
            if (lj.value("startCutscene", false)) {
                l.HaveStartingScene = true;
                // The clock starts once the car is handed over, so the fly-over costs the driver
                // nothing and earns nothing: `time` is the drive's own.
                l.StartingCutScene = flyOver(w, "StartCutscene" + std::to_string(n), route.points);
            }
        }
        out.checkpoint.push_back(std::move(l));
        out.checkpointRoutes.push_back(route);
        ++n;
    }

    n = 0;
    for (const auto& lj : data.at("pickDropLevels")) {
        LevelClass l;
        LevelRoute route;
        l.LevelType = lj.value("name", "");
        if (!lj.value("unused", false)) {
            auto* root = w.createObject("PickDropLevel" + std::to_string(n), all);
            root->setActive(false);
            l.MainLevelObj = root;
            route.points = points(lj.at("route"));
            Vec3 start = vec3(lj.at("start").at("pos"));
            auto* pos = w.createObject("PlayerPos", root);
            pos->transform().setPosition(start + Vec3{0, 0.3f, 0});
            pos->transform().setEulerAngles({0, lj.at("start").value("yaw", 0.0f), 0});
            l.PlayerPos = pos;
            Vec3 pick = vec3(lj.at("pickup")), drop = vec3(lj.at("drop"));
            // the direction the car arrives from, for the side of the street the stop is on
            auto arrival = [&](Vec3 at) {
                for (size_t i = 1; i < route.points.size(); ++i)
                    if (distance(route.points[i], at) < 1) return yawOf(route.points[i - 1], at);
                return 0.0f;
            };
            float pickYaw = arrival(pick), dropYaw = arrival(drop);
            auto* pickRoot = w.createObject("PickUpRoot", root);
            auto* pickVolume =
                stopVolume(w, "PickUp", pickRoot, pick, pickYaw, roadWidth, "PickUpPoint", pickGlow);
            auto* dropRoot = w.createObject("DropRoot", root);
            auto* dropVolume =
                stopVolume(w, "Drop", dropRoot, drop, dropYaw, roadWidth, "DropPoint", dropGlow);
            dropRoot->setActive(false);
            l.DestinationArray = {pickVolume, dropVolume};
            DestinationPositions d;
            d.PickupLevels = true;
            d.DestinationObjToSpawn = passenger(w, root, n);
            auto* kerb = w.createObject("PassengerWaits", root);
            Vec3 right = eng::Quat::euler(0, pickYaw, 0) * Vec3{1, 0, 0};
            kerb->transform().setPosition(pick + right * (roadWidth * 0.5f + 1.5f));
            kerb->transform().setEulerAngles({0, pickYaw - 90, 0});
            d.DestinationPos = kerb;
            l.ObjectsToTurnOnForThisLevel.push_back(root);
            if (lj.value("destinationCutscenes", false)) {
                // Where the passenger waits, before the drive; where they go, once they sit in.
                d.HasDestinationCutScene = true;
                d.DestinationCutScene =
                    destinationShot(w, "PickUpCutscene" + std::to_string(n), start, pick, pickYaw);
            }
            l.Destinations.push_back(std::move(d));
            if (lj.value("destinationCutscenes", false)) {
                DestinationPositions toDrop;
                auto* dropSpot = w.createObject("DropSpot", root);
                dropSpot->transform().setPosition(drop);
                toDrop.DestinationPos = dropSpot;
                toDrop.HasDestinationCutScene = true;
                toDrop.DestinationCutScene =
                    destinationShot(w, "DropCutscene" + std::to_string(n), pick, drop, dropYaw);
                l.Destinations.push_back(std::move(toDrop));
            }
            if (lj.value("endCutscene", false)) {
                l.HaveEndCutScene = true;
                l.FinalCutScene = finishOrbit(w, "DropOffCutscene" + std::to_string(n));
            }
            l.TimeLimit = lj.value("time", 180.0f);
        }
        out.pickDrop.push_back(std::move(l));
        out.pickDropRoutes.push_back(route);
        ++n;
    }
    out.failCutScene = failShot(w, "FailCutscene");
    return out;
}

}  // namespace gameplay_scene
