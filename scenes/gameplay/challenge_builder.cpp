/*
 * Turns level data into level objects for a Parking or a Drift run and reports them in a
 * ChallengeLevels. Each level is an inactive root whose ChallengeLevel component gets a start
 * point, a time limit and an objective text; a Parking level also gets a bay with cones. Parking
 * takes its levels from the data and switches the chosen one on here. Drift makes ten whatever the
 * data holds, writes the choice to the prefs and hands the roots to a levelmanagerb. In both modes
 * the position in the vector identifies the level, so the order of pushes matters.
 */
#include "scenes/gameplay/challenge_builder.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/gameplay/ChallengeLevel.h"
#include "game/menu/levelmanagerb.h"
#include "scenes/gameplay/scene_kit.h"

namespace gameplay_scene {

using eng::Vec3;

namespace {

constexpr int kDriftLevels = 10;  // the picker's row and levelmanagerb's list

eng::GameObject* startPoint(eng::World& w, eng::GameObject* parent, const nlohmann::json& start) {
    auto* pos = w.createObject("PlayerPos", parent);
    // The 0.6 is added to the height vec3 gives, so a pos at y = 0 starts the car at 0.6.
    pos->transform().setPosition(vec3(start.at("pos")) + Vec3{0, 0.6f, 0});
    pos->transform().setEulerAngles({0, start.value("yaw", 0.0f), 0});
    return pos;
}

// The bay: white lines round a 2.8 x 7 m box along the kerb, a blue fill and a "P" post,
// and cones just past its far end.
eng::GameObject* bay(eng::World& w, eng::GameObject* parent, const nlohmann::json& b, float coneCost) {
    auto* o = w.createObject("ParkingBay", parent);
    o->transform().setPosition(vec3(b.at("pos")));
    o->transform().setEulerAngles({0, b.value("yaw", 0.0f), 0});
    auto line = paint("BayLine", {0.95f, 0.95f, 0.95f, 1}, {0.6f, 0.6f, 0.6f, 1});
    // Half sizes in the bay's own space, whose far end is +z: the cones stand at z = 3.5 + 0.9 =
    // 4.4.
    const float hw = 1.4f, hl = 3.5f;
    // The fill's top is at 0.04 and the lines' at 0.065, so white covers blue where they overlap.
    meshObject(w, "Fill", o, eng::Mesh::box({2 * hw, 0.02f, 2 * hl}),
               paint("BayFill", {0.15f, 0.4f, 0.9f, 1}), {0, 0.03f, 0});
    for (float x : {-hw, hw})
        meshObject(w, "Side", o, eng::Mesh::box({0.15f, 0.03f, 2 * hl}), line, {x, 0.05f, 0});
    for (float z : {-hl, hl})
        meshObject(w, "End", o, eng::Mesh::box({2 * hw, 0.03f, 0.15f}), line, {0, 0.05f, z});
    auto* post =
        meshObject(w, "Post", o, eng::Mesh::cylinder(0.08f, 2.6f, 8), line, {hw + 0.6f, 1.3f, hl - 0.5f});
    // A child of the post, whose origin is its middle, so the sign's centre is 1.3 + 1.1 = 2.4
    // above the bay's origin.
    meshObject(w, "Sign", post, eng::Mesh::box({0.7f, 0.7f, 0.08f}),
               paint("BaySign", {0.1f, 0.35f, 0.95f, 1}, {0.1f, 0.3f, 0.9f, 1}), {0, 1.1f, 0});
    auto cone = paint("Cone", {1, 0.45f, 0.05f, 1}, {0.4f, 0.15f, 0, 1});
    for (float x : {-hw, 0.0f, hw}) {
        auto* c = meshObject(w, "Cone", o, eng::Mesh::cylinder(0.28f, 0.8f, 10), cone, {x, 0.4f, hl + 0.9f});
        auto* box = c->addComponent<eng::BoxCollider>();
        box->size = {0.5f, 0.8f, 0.5f};
        c->addComponent<eng::Rigidbody>()->setMass(4);
        c->addComponent<ParkingCone>()->costSeconds = coneCost;
    }
    return o;
}

std::string parkingObjective(const nlohmann::json& l) {
    // A cost of 0, also the default for a missing key, selects the text about failing. The cast
    // drops fractions: 7.5 is shown as 7 s.
    float cost = l.value("coneCost", 0.0f);
    return "Park in the blue bay" + (cost > 0
                                         ? " - a cone costs " + std::to_string(static_cast<int>(cost)) + " s"
                                         : std::string(" - a cone fails the level"));
}

}  // namespace

ChallengeLevels buildChallengeLevels(eng::World& w, const nlohmann::json& data, ModeTypes mode, int level,
                                     Vec3 driftCenter) {
    ChallengeLevels out;
    if (mode == ModeTypes::Parking) {
        auto* all = w.createObject("ParkingLevels");
        // value() returns a new json, and the const reference keeps that temporary alive through
        // the loop.
        const auto& list = data.value("parkingLevels", nlohmann::json::array());
        for (size_t n = 0; n < list.size(); ++n) {
            const auto& l = list[n];
            if (l.value("unused", false) || !l.contains("bay") || !l.contains("start")) {
                // The null fills the slot so that index and level number stay equal: with entry 0
                // unused, level 2 is still parking[2].
                out.parking.push_back(nullptr);
                continue;
            }
            auto* root = w.createObject("ParkingLevel" + std::to_string(n), all);
            root->setActive(false);
            auto* c = root->addComponent<ChallengeLevel>();
            c->kind = ChallengeLevel::Kind::Parking;
            c->PlayerPos = startPoint(w, root, l.at("start"));
            c->Bay = bay(w, root, l.at("bay"), l.value("coneCost", 0.0f));
            c->TimeLimit = l.value("time", 40.0f);
            c->objective = l.value("name", "Parking") + ": " + parkingObjective(l);
            out.parking.push_back(c);
        }
        // Here the level number is the index itself. A number out of range or a null slot leaves
        // out.active null, so callers must check it.
        if (level >= 0 && level < static_cast<int>(out.parking.size()) && out.parking[level])
            out.active = out.parking[level];
        else
            eng::Log::error("No parking level " + std::to_string(level) +
                            " in this scene; playing the open world");
        if (out.active) out.active->gameObject().setActive(true);
    }
    if (mode == ModeTypes::Drift) {
        const auto& list = data.value("driftLevels", nlohmann::json::array());
        // The level comes through the run state (the picker's choice, or next and skip from a
        // result); the picker's keys follow it.
        auto& prefs = w.prefs();
        // Drift levels count from 1 and the index from 0: level 1 gives 0 and 10 gives 9, while 0
        // and 15 are clamped to 0 and 9.
        int index = std::clamp(level - 1, 0, kDriftLevels - 1);
        // The stored value is raised but not lowered: with 5 stored, index 3 leaves it alone and
        // index 7 writes 7.
        if (index > prefs.getInt("unlockedlevel", 0)) prefs.setInt("unlockedlevel", index);
        prefs.setInt("levelNo", index);
        prefs.setInt("Mode", 1);  // keep only the chosen level
        auto* all = w.createObject("DriftLevels");
        auto* particles = w.createObject("DriftArenaFlags", all);
        for (float x : {-1.0f, 1.0f})
            meshObject(w, "Flag", particles, eng::Mesh::cylinder(0.1f, 8, 8),
                       paint("FlagPole", {0.9f, 0.9f, 0.9f, 1}), driftCenter + Vec3{x * 70, 4, -78});
        particles->setActive(false);
        std::vector<eng::Ref<eng::GameObject>> objects;
        for (int i = 0; i < kDriftLevels; ++i) {
            // Past the end of the list an empty object stands in, so the defaults below apply: i =
            // 3 gets 30 s and a target of 100 + 60 = 160.
            nlohmann::json l =
                i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : nlohmann::json::object();
            auto* root = w.createObject("DriftLevel" + std::to_string(i), all);
            root->setActive(false);
            auto* c = root->addComponent<ChallengeLevel>();
            c->kind = ChallengeLevel::Kind::Drift;
            nlohmann::json start = l.value(
                "start", nlohmann::json{{"pos", {driftCenter.x + 70, driftCenter.z - 72}}, {"yaw", 0}});
            c->PlayerPos = startPoint(w, root, start);
            c->TimeLimit = l.value("time", 30.0f);
            c->targetScore = l.value("target", 100 + 20 * i);
            c->objective =
                "Drift " + std::to_string(c->targetScore) + " points: slide, then let the score bank";
            out.drift.push_back(c);
            // Pushed in step with out.drift, so one index fits both lists.
            objects.push_back(root);
        }
        // Needs no bounds check, as index is within 0..9 and the loop has pushed ten entries.
        out.active = out.drift[static_cast<size_t>(index)];
        auto* manager = w.createObject("levelmanagerb", all)->addComponent<levelmanagerb>();
        manager->levels = objects;
        manager->Particle3d = particles;
    }
    return out;
}

}  // namespace gameplay_scene
