/*
 * Builds the drift pad in two halves: a score panel on the HUD canvas, run by a ScoreManager, and
 * the pad in the city with its trigger, gates and cones. The halves meet only through relay
 * listeners: leaving the pad calls EndCounting, a gate calls IncreaseMultiplier and a hit cone
 * calls DropScore. The ScoreManager is created first because those listeners capture it. The
 * returned DriftArea holds plain pointers to objects the world has created.
 */
#include "scenes/driving/DriftArea.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderers.h"
#include "engine/ui/controls.h"
#include "game/drift/DriftZone.h"
#include "game/drift/ScoreManager.h"
#include "game/drift/TextPulse.h"
#include "game/gameplay/HiddenWhileZero.h"

namespace scenes::driving {

namespace {

eng::Text* hudText(eng::World& w, const char* name, eng::GameObject* parent, eng::Vec2 pos, float size,
                   eng::Color color) {
    auto* o = w.createObject(name, parent);
    // Anchored to the middle of the canvas's top edge, so the negative y values passed in count
    // downward from it.
    o->addComponent<eng::RectTransform>()->place({0.5f, 1}, pos, {520, 90});
    auto* t = o->addComponent<eng::Text>();
    t->fontSize = size;
    t->bold = true;
    t->color = color;
    TextPulse::addStates(*o->addComponent<eng::Animator>());
    o->addComponent<TextPulse>();
    return t;
}

void look(eng::GameObject* o, eng::MeshRef mesh, eng::Color color, bool unlit = false) {
    auto* r = o->addComponent<eng::MeshRenderer>();
    r->mesh = std::move(mesh);
    // Each object gets a material of its own, so recolouring one gate or cone later leaves the
    // others alone.
    auto m = std::make_shared<eng::Material>(o->name, unlit ? eng::ShaderKind::Unlit : eng::ShaderKind::Standard);
    m->setColor(color);
    r->setSharedMaterial(m);
}

}  // namespace

DriftArea buildDriftArea(eng::World& w, eng::GameObject* canvas, eng::GameObject* parent, eng::Vec3 center,
                         float size) {
    DriftArea a;
    // Counter and its texts.
    auto* panel = w.createObject("DriftScore", canvas);
    panel->addComponent<eng::RectTransform>()->stretch();
    auto* sm = panel->addComponent<ScoreManager>();
    // A slide scores from 50 km/h (the points are speed / 50 a frame); at the stock 80 the
    // drift preset, whose top speed is 80, could never score.
    sm->DriftSpeed = 50;
    a.score = sm;
    auto* bg = w.createObject("DriftScoreBG", panel);
    bg->addComponent<eng::RectTransform>()->place({0.5f, 1}, {0, -330}, {420, 100});
    bg->addComponent<eng::Image>()->color = {0, 0, 0, 0.45f};
    // The backdrop lies over the play area, so it must let touches through.
    bg->getComponent<eng::Image>()->raycastTarget = false;
    bg->setActive(false);
    sm->ScoreBG = bg;
    sm->ScoreText = hudText(w, "DriftScoreText", panel, {0, -330}, 56, {1, 0.85f, 0.2f, 1});
    sm->TotalScoreText = hudText(w, "DriftTotalText", panel, {0, -240}, 40, eng::Color::white());
    sm->TotalScoreText->gameObject().addComponent<HiddenWhileZero>();
    sm->ScoreMultiplierText = hudText(w, "DriftMultiplierText", panel, {260, -330}, 48, {1, 0.4f, 0.2f, 1});
    auto* mulImg = w.createObject("DriftMultiplierImage", panel);
    mulImg->addComponent<eng::RectTransform>()->place({0.5f, 1}, {260, -330}, {120, 80});
    auto* img = mulImg->addComponent<eng::Image>();
    img->color = {1, 0.4f, 0.2f, 0.35f};
    img->raycastTarget = false;
    mulImg->setActive(false);
    sm->ScoreMultiplierimage = mulImg;

    // The pad: painted asphalt, a trigger over it, gates and cones.
    auto* pad = w.createObject("DriftPad", parent);
    pad->transform().setPosition(center);
    auto* paint = w.createObject("DriftPadPaint", pad);
    // Lifted slightly, so the paint does not flicker against ground at the pad's own height.
    paint->transform().setLocalPosition({0, 0.02f, 0});
    look(paint, eng::Mesh::plane(size, size, 4), {0.16f, 0.17f, 0.2f, 1});
    auto* zone = w.createObject("DriftZone", pad);
    zone->transform().setLocalPosition({0, 2, 0});
    auto* box = zone->addComponent<eng::BoxCollider>();
    box->isTrigger = true;
    // Four units high and centred at 2, the trigger reaches from the pad's surface to 4 above it.
    box->size = {size, 4, size};
    auto* relay = zone->addComponent<PlayerTriggerRelay>();
    // The panel and the pad hang under different parents and can be destroyed separately, so
    // listeners hold a Ref and test it on each call.
    eng::Ref<ScoreManager> score = sm;
    relay->onPlayerExit.addListener([score] {
        if (auto* s = score.get()) s->EndCounting();
    });
    a.pad = zone;

    // With the default size of 90 this is 27, while the pad's edge is 45 from its centre, so gates
    // and cones stand 18 inside the edge.
    const float h = size * 0.3f;
    const eng::Vec3 gateSpots[] = {{-h, 0, 0}, {h, 0, 0}, {0, 0, h}};
    int n = 0;
    for (auto spot : gateSpots) {
        auto* gate = w.createObject("DriftGate" + std::to_string(++n), pad);
        gate->transform().setLocalPosition(spot);
        auto* gb = gate->addComponent<eng::BoxCollider>();
        // Gates are triggers the car drives through; the cones below have solid colliders and a
        // light body, so they get knocked about.
        gb->isTrigger = true;
        gb->size = {8, 3, 1.5f};
        gb->center = {0, 1.5f, 0};
        look(gate, eng::Mesh::box({8, 0.3f, 0.3f}), {1, 0.5f, 0.1f, 1}, true);
        auto* gr = gate->addComponent<PlayerTriggerRelay>();
        gr->onPlayerEnter.addListener([score] {
            if (auto* s = score.get()) s->IncreaseMultiplier();
        });
        a.gates.push_back(gate);
    }
    const eng::Vec3 coneSpots[] = {{-h, 0, -h}, {h, 0, -h}, {-h, 0, h}, {h, 0, h}, {0, 0, -h}};
    // Restarted so that cones count from DriftCone1 rather than carrying on from the gates.
    n = 0;
    for (auto spot : coneSpots) {
        auto* cone = w.createObject("DriftCone" + std::to_string(++n), pad);
        // Half the cone's height of 1, which stands its base on the pad.
        cone->transform().setLocalPosition(spot + eng::Vec3{0, 0.5f, 0});
        auto* cb = cone->addComponent<eng::BoxCollider>();
        cb->size = {0.6f, 1, 0.6f};
        auto* rb = cone->addComponent<eng::Rigidbody>();
        rb->setMass(5);
        look(cone, eng::Mesh::cylinder(0.3f, 1, 12), {1, 0.45f, 0, 1});
        auto* hit = cone->addComponent<PlayerHitRelay>();
        hit->onPlayerHit.addListener([score] {
            if (auto* s = score.get()) s->DropScore();
        });
        a.cones.push_back(cone);
    }
    return a;
}

}  // namespace scenes::driving
