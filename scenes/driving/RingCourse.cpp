/*
 * Builds a run of ring gates through a list of points, plus a reset button on the canvas. The
 * rings are made first, with only the first one active, and a second pass gives each a listener
 * for the player. Entering a ring hides it, wakes its own levelonemission object and calls that to
 * move the run on; the last ring also fires the finish callback.
 */
#include "scenes/driving/RingCourse.h"

#include <string>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderers.h"
#include "engine/ui/controls.h"
#include "game/drift/DriftZone.h"
#include "game/gameplay/LevelScripts.h"
#include "game/vehicle/ResetCar.h"

namespace scenes::driving {

namespace {

// Twelve boxes stand 30 degrees apart, each turned by its own angle so that its long side follows
// the circle. The centre is raised by the radius, which puts the lowest box at the ring's origin.
// At radius 4 a box is 2.2 long against about 2.07 between centres, so neighbours overlap.
void ringLook(eng::World& w, eng::GameObject* ring, float radius) {
    auto m = std::make_shared<eng::Material>("Ring", eng::ShaderKind::Unlit);
    m->setColor({0.2f, 0.9f, 1, 1});
    m->setColor("_EmissionColor", {0.2f, 0.9f, 1, 1});
    const int pieces = 12;
    for (int i = 0; i < pieces; ++i) {
        float a = 2 * eng::kPi * static_cast<float>(i) / pieces;
        auto* seg = w.createObject(ring->name + "Segment", ring);
        seg->transform().setLocalPosition({std::cos(a) * radius, radius + std::sin(a) * radius, 0});
        seg->transform().setLocalEulerAngles({0, 0, a * eng::kRad2Deg});
        auto* r = seg->addComponent<eng::MeshRenderer>();
        r->mesh = eng::Mesh::box({0.35f, radius * 0.55f, 0.35f});
        r->setSharedMaterial(m);
    }
}

}  // namespace

RingCourse buildRingCourse(eng::World& w, eng::GameObject* parent, eng::GameObject* canvas,
                           const std::vector<eng::Vec3>& points, std::function<void()> onFinished) {
    RingCourse c;
    const float radius = 4;
    auto* course = w.createObject("RingCourse", parent);
    std::vector<eng::Ref<eng::GameObject>> ringRefs;
    for (size_t i = 0; i < points.size(); ++i) {
        auto* ring = w.createObject("Ring" + std::to_string(i), course);
        // Each ring faces the next point, the last keeps the heading from the point before it, and
        // a lone ring faces forward. Two points in the same spot give no heading, so the rotation
        // is left alone.
        eng::Vec3 dir = i + 1 < points.size() ? points[i + 1] - points[i]
                        : i > 0                ? points[i] - points[i - 1]
                                               : eng::Vec3::forward();
        dir.y = 0;
        ring->transform().setPosition(points[i]);
        if (dir.sqrLength() > 1e-4f) ring->transform().setRotation(eng::Quat::lookRotation(dir.normalized()));
        auto* gate = ring->addComponent<eng::BoxCollider>();
        gate->isTrigger = true;
        gate->size = {radius * 2, radius * 2, 2};
        gate->center = {0, radius, 0};
        ringLook(w, ring, radius);
        ring->setActive(i == 0);
        c.rings.push_back(ring);
        ringRefs.emplace_back(ring);
    }
    // This needs a pass of its own: ringRefs must hold every ring before it is handed to the
    // levelonemission objects.
    for (size_t i = 0; i < c.rings.size(); ++i) {
        auto* passedObj = w.createObject("RingPassed" + std::to_string(i), course);
        auto* m = passedObj->addComponent<levelonemission>();
        m->rings = ringRefs;
        // One past this ring's own index: ring 0 gets 1, and the last of six gets 6, beyond the
        // final index 5.
        m->x = static_cast<int>(i) + 1;
        passedObj->setActive(false);
        c.passed.push_back(m);

        auto* relay = c.rings[i]->addComponent<PlayerTriggerRelay>();
        eng::Ref<eng::GameObject> ring = c.rings[i];
        eng::Ref<levelonemission> next = m;
        bool last = i + 1 == c.rings.size();
        if (last) c.rings[i]->addComponent<lastrings>();
        relay->onPlayerEnter.addListener([ring, next, last, onFinished] {
            if (auto* r = ring.get()) r->setActive(false);
            if (auto* n = next.get()) {
                // The object was built inactive, so it is switched on before the call.
                n->gameObject().setActive(true);
                n->activenextchkpoint();
            }
            if (last && onFinished) onFinished();
        });
    }

    // The reset button, at the left edge above the steering controls.
    auto* button = w.createObject("ResetCarButton", canvas);
    button->addComponent<eng::RectTransform>()->place({0, 0.5f}, {110, 120}, {150, 110});
    // Only the face below is seen; a bare button would be drawn as an empty blue plate.
    auto* hitArea = button->addComponent<eng::Image>();
    hitArea->color = {0, 0, 0, 0};
    button->addComponent<eng::Button>();
    c.reset = button->addComponent<ResetCar>();
    auto* face = w.createObject("ResetCarFace", button);
    face->addComponent<eng::RectTransform>()->stretch();
    face->addComponent<eng::Image>()->color = {0.95f, 0.75f, 0.1f, 0.85f};
    auto* label = w.createObject("ResetCarLabel", face);
    label->addComponent<eng::RectTransform>()->stretch();
    auto* t = label->addComponent<eng::Text>();
    t->text = "RESET";
    t->fontSize = 30;
    t->bold = true;
    // Only the face and its label start hidden; the button object itself stays active.
    face->setActive(false);
    c.resetButton = button;
    return c;
}

}  // namespace scenes::driving
