/*
 * Places guards from the city data, or two built-in ones with a harbour gate when the data has no
 * "watchers" key. Each guard is a figure with an alert mark, a vision cone on a child object and a
 * GuardAlert that is handed the cone, the mark and a whistle sound. The cones are returned in list
 * order, for the caller to connect further.
 */
#include "scenes/gameplay/watchers_builder.h"

#include "engine/audio/clip_loader.h"
#include "game/companions/EnemyVision.h"
#include "game/companions/GuardAlert.h"
#include "game/effects/MotionEffects.h"
#include "scenes/gameplay/companions_builder.h"
#include "scenes/gameplay/scene_kit.h"

namespace gameplay_scene {

namespace {

using eng::Vec3;

nlohmann::json defaultWatchers() {
    // Two guards on the quay either side of the harbour gate, looking across the quay road.
    return nlohmann::json::parse(R"([
        {"pos": [-48, 217], "yaw": 180, "range": 13, "angle": 70},
        {"pos": [-32, 217], "yaw": 180, "range": 13, "angle": 70}
    ])");
}

void gate(eng::World& w, eng::GameObject* parent, Vec3 at) {
    auto post = paint("GatePost", {0.35f, 0.36f, 0.4f, 1});
    auto stripes = paint("Barrier", {1, 1, 1, 1});
    stripes->mainTexture = eng::Texture::stripes({0.9f, 0.1f, 0.08f, 1}, {0.95f, 0.95f, 0.95f, 1}, 1);
    stripes->mainTextureScale = {6, 1};
    auto* root = w.createObject("HarbourGate", parent);
    root->transform().setPosition(at);
    for (float x : {-6.0f, 6.0f})
        meshObject(w, "GatePost", root, eng::Mesh::box({0.6f, 2.4f, 0.6f}), post, {x, 1.2f, 0});
    // The barrier stands open: the quay stays free to walk and drive.
    auto* arm = meshObject(w, "Barrier", root, eng::Mesh::box({10, 0.18f, 0.18f}), stripes, {-1, 2.0f, 0});
    // The arm turns about its middle, so its centre is set off by -1. Tilted by 12 degrees, its
    // low end lies near x -5.9 at a height of about 0.96, beside the left post, and its free end
    // rises to about 3.04.
    arm->transform().setLocalEulerAngles({0, 0, 12});
    meshObject(w, "GateHouse", root, eng::Mesh::box({2.6f, 2.6f, 2.2f}),
               paint("GateHouse", {0.82f, 0.8f, 0.72f, 1}), {-9, 1.3f, 0.5f});
    meshObject(w, "GateHouseRoof", root, eng::Mesh::box({3, 0.2f, 2.6f}), post, {-9, 2.7f, 0.5f});
}

}  // namespace

std::vector<EnemyVision*> buildWatchers(eng::World& w, eng::GameObject* parent, const nlohmann::json& data) {
    std::vector<EnemyVision*> out;
    nlohmann::json list = data.contains("watchers") ? data["watchers"] : defaultWatchers();
    // The gate belongs to the built-in pair: its posts stand at x -46 and -34, with the guards 2
    // further out on either side. Data with its own list gets no gate, and an empty list gives no
    // guards either.
    if (!data.contains("watchers")) gate(w, parent, {-40, 0, 219});
    auto whistle = eng::loadClip(w, "audio/animal_seen.wav");
    int n = 0;
    for (const auto& entry : list) {
        // An entry without a position is skipped before the counter moves on, so the guards' names
        // stay numbered without gaps.
        if (!entry.contains("pos")) continue;
        auto* guard = w.createObject("HarbourGuard" + std::to_string(n++), parent);
        guard->transform().setPosition(vec3(entry["pos"]));
        guard->transform().setEulerAngles({0, entry.value("yaw", 0.0f), 0});
        buildCharacterFigure(w, guard,
                             {{0.85f, 0.66f, 0.5f, 1}, {0.12f, 0.18f, 0.35f, 1}, {0.1f, 0.1f, 0.14f, 1}});
        meshObject(w, "Cap", guard, eng::Mesh::box({0.3f, 0.1f, 0.36f}), paint("Cap", {0.1f, 0.14f, 0.3f, 1}),
                   {0, 1.93f, 0.03f});
        auto* mark = w.createObject("AlertMark", guard);
        auto red = paint("Alert", {1, 0.15f, 0.1f, 1}, {1, 0.1f, 0.05f, 1}, eng::ShaderKind::Unlit);
        // The bar spans heights 2.35 to 2.75 and the dot 2.14 to 2.26, which together read as an
        // exclamation mark above the cap.
        meshObject(w, "Bar", mark, eng::Mesh::box({0.12f, 0.4f, 0.12f}), red, {0, 2.55f, 0});
        meshObject(w, "Dot", mark, eng::Mesh::box({0.12f, 0.12f, 0.12f}), red, {0, 2.2f, 0});
        mark->addComponent<LookAtCamera>();

        // The cone is drawn low, just over the ground, where the rays also meet the player.
        auto* eyes = w.createObject("VisionCone", guard);
        eyes->transform().setLocalPosition({0, 0.4f, 0.25f});
        auto* v = eyes->addComponent<EnemyVision>();
        v->VisionRange = entry.value("range", 13.0f);
        v->VisionAngle = entry.value("angle", 70.0f);
        v->VisionConeResolution = entry.value("rays", 120);
        // Every guard gets a material of its own, so a cone that turns red doesn't colour the
        // other guards' cones.
        v->VisionConeMaterial = std::make_shared<eng::Material>("VisionCone", eng::ShaderKind::Unlit);
        v->VisionConeMaterial->blend = eng::BlendMode::Transparent;
        v->VisionConeMaterial->renderQueue = 2900;
        v->BaseColor = {1, 0.85f, 0.25f, 0.24f};
        v->PlayerInSightColor = {1, 0.12f, 0.08f, 0.38f};
        auto* alert = guard->addComponent<GuardAlert>();
        alert->vision = v;
        alert->alertMark = mark;
        auto* sound = guard->addComponent<eng::AudioSource>();
        sound->clip = whistle;
        alert->whistle = sound;
        out.push_back(v);
    }
    return out;
}

}  // namespace gameplay_scene
