/*
 * Adds support parts to player cars that are already built and ties them to the HUD. addCarSupport
 * gives a car its data, a hidden wrecked body and hidden brake lamps, then hooks the repair panel:
 * showing it wrecks the current car and its button mends it. addRefuelBar builds a hidden bar that
 * a button shows and a small component hides once full. The repair hooks look up
 * GameManager::Instance when they fire, so they act on the car driven at that moment.
 * gm.PlayersCars and the cars' children must exist before addCarSupport runs.
 */
#include "scenes/driving/CarSupport.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/renderers.h"
#include "engine/ui/controls.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/UIManager_Pro.h"
#include "game/vehicle/CarAttributes.h"
#include "game/vehicle/FuelFillWork.h"

namespace scenes::driving {

namespace {

// Searches direct children only and returns the first match. A null parent gives null, so the
// result of a panel lookup can be passed in unchecked.
eng::GameObject* childNamed(eng::GameObject* o, const char* name) {
    if (o)
        for (auto* c : o->children())
            if (c->name == name) return c;
    return nullptr;
}

// Alpha in the list is ignored and the result is opaque. A value that is no array, has fewer than
// three items or does not start with a number gives the fallback.
eng::Color colorOf(const nlohmann::json& j, eng::Color fallback) {
    if (!j.is_array() || j.size() < 3 || !j[0].is_number()) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), 1};
}

std::shared_ptr<eng::Material> material(const char* name, eng::Color c, eng::Color glow = {0, 0, 0, 1}) {
    auto m = std::make_shared<eng::Material>(name);
    m->setColor(c);
    m->setColor("_EmissionColor", glow);
    return m;
}

// A copy of the body's shape, sagged and scorched; shown in place of the body once wrecked.
eng::GameObject* wreckedBody(eng::World& w, eng::GameObject* car, eng::GameObject* body,
                             const std::shared_ptr<eng::Material>& scorched) {
    // The wreck is a child of the car, not of the body, so it can be shown while the body is
    // hidden.
    auto* wreck = w.createObject("DamagedBody", car);
    auto* from = body->getComponent<eng::MeshRenderer>();
    // Placed relative to the body: with the body at height 0.60 the wreck sits at 0.52, and the
    // scale below squashes it to 80 percent of its height.
    wreck->transform().setLocalPosition(body->transform().localPosition() + eng::Vec3{0, -0.08f, 0});
    wreck->transform().setLocalEulerAngles({2, 0, 4});
    wreck->transform().setLocalScale({1.02f, 0.8f, 0.96f});
    auto* r = wreck->addComponent<eng::MeshRenderer>();
    r->mesh = from ? from->mesh : nullptr;
    r->setSharedMaterial(scorched);
    wreck->setActive(false);
    return wreck;
}

// Bright lamps just behind the tail lights, off until the brake is pressed.
eng::GameObject* brakeFlare(eng::World& w, eng::GameObject* car, eng::GameObject* tail,
                            const std::shared_ptr<eng::Material>& glow) {
    auto* flare = w.createObject("BrakeFlare", car);
    auto* r = flare->addComponent<eng::MeshRenderer>();
    auto* tailRenderer = tail->getComponent<eng::MeshRenderer>();
    r->mesh = tailRenderer ? tailRenderer->mesh : nullptr;
    r->setSharedMaterial(glow);
    flare->transform().setLocalPosition(tail->transform().localPosition() + eng::Vec3{0, 0, -0.02f});
    // Slightly wider and 1.3 times as tall as the tail lights, so the lit lamps show around them.
    flare->transform().setLocalScale({1.02f, 1.3f, 1});
    flare->setActive(false);
    return flare;
}

// Hides the refuel bar once it has filled.
class RefuelBarCloser : public eng::Component {
public:
    eng::Ref<FuelFillWork> bar;

protected:
    void onUpdate() override {
        // Both conditions count: a bar that stopped at 0.6 stays up, and so does a full one whose
        // fill flag is still set. Hiding the object also ends these updates, since the closer sits
        // on the bar itself.
        auto* b = bar.get();
        if (b && !b->fill && b->Filler && b->Filler->fillAmount >= 1) gameObject().setActive(false);
    }
};

// Wrecks the driven car's body when the repair panel comes up.
class WreckOnShow : public eng::Component {
protected:
    // Runs each time the panel is shown. On foot nothing is wrecked, and a car without
    // CarBodiesHolder is skipped.
    void onEnable() override {
        auto* gm = GameManager::Instance;
        if (!gm || gm->onFoot() || !gm->CurrentPlayer) return;
        if (auto* bodies = gm->CurrentPlayer->getComponent<CarBodiesHolder>()) bodies->SwitchFromNormalToDamaged();
    }
};

}  // namespace

void addCarSupport(eng::World& w, GameManager& gm, UIManager_Pro* hud, const nlohmann::json& cars) {
    // Both materials are created once and handed to all the cars, so changing one at run time
    // changes it on every car using it.
    auto scorched = material("WreckedBody", {0.16f, 0.14f, 0.13f, 1});
    auto glow = material("BrakeLight", {1, 0.1f, 0.08f, 1}, {1.6f, 0.12f, 0.1f, 1});
    for (size_t i = 0; i < gm.PlayersCars.size(); ++i) {
        auto* car = gm.PlayersCars[i].DrivableCar.get();
        if (!car) continue;
        // The index is the only link between a car and its data, so the JSON list must keep the
        // order of PlayersCars. Skipped cars still use up their index.
        const nlohmann::json entry = cars.is_array() && i < cars.size() && cars[i].is_object() ? cars[i]
                                                                                              : nlohmann::json::object();
        auto* body = childNamed(car, "Body");
        auto* tail = childNamed(car, "TailLights");
        if (!body) {
            eng::Log::warning("Player car " + car->name + " has no body: no wrecked body or brake lights");
            // Such a car gets neither CarAttributes nor CarBodiesHolder, which is why the repair
            // hooks below check for the holder.
            continue;
        }
        auto* attributes = car->addComponent<CarAttributes>();
        attributes->CoinsPrice = entry.value("price", 0);
        // Price zero means unlocked from the start. That includes a car with no entry or no price,
        // as the default is 0.
        attributes->UnlockedByDefault = attributes->CoinsPrice == 0;
        attributes->HealthPoints = entry.value("health", 100);
        attributes->DummyHealthPoints = attributes->HealthPoints;
        // Inside the loop this colour hides the `hud` parameter; the panel pointer is visible
        // again after the loop.
        eng::Color hud = colorOf(entry.value("body", nlohmann::json()), {1, 1, 1, 1});
        // HUDColor uses a 0 to 255 scale while the JSON holds 0 to 1, so 0.2 becomes 51.
        attributes->HUDColor = {hud.r * 255, hud.g * 255, hud.b * 255, 255};
        attributes->CanCustomizeColor = true;
        attributes->BodyMaterial = "Paint";
        attributes->BodyDestroyedMaterial = scorched->name;
        attributes->BodyRenderer = body;

        auto* bodies = car->addComponent<CarBodiesHolder>();
        bodies->NormalBody = body;
        bodies->DamagedBody = wreckedBody(w, car, body, scorched);
        attributes->DestroyedBodyRenderer = bodies->DamagedBody;
        // A wheel that is not found is left out, so the list may hold fewer than four and its
        // positions do not always match this order.
        for (const char* wheel : {"FL", "FR", "RL", "RR"})
            if (auto* o = childNamed(car, wheel)) bodies->Wheels.push_back(o);
        if (tail) attributes->BrakeFlare = brakeFlare(w, car, tail, glow);
    }

    // Wrecked when the repair panel comes up, mended by its repair button.
    auto* repair = hud ? hud->CarRepairPanel.get() : nullptr;
    // The cars are complete by now; without a HUD or a repair panel only the wreck and mend hooks
    // are left out.
    if (!repair) return;
    repair->addComponent<WreckOnShow>();
    if (auto* button = childNamed(repair, "Repair"))
        if (auto* b = button->getComponent<eng::Button>())
            b->onClick.addListener([] {
                auto* g = GameManager::Instance;
                if (!g || !g->CurrentPlayer) return;
                if (auto* bodies = g->CurrentPlayer->getComponent<CarBodiesHolder>())
                    bodies->SwitchFromDamagedToNormal();
            });
}

eng::GameObject* addRefuelBar(eng::World& w, UIManager_Pro& hud, eng::GameObject* canvas) {
    // Callers must be ready for null when there is no canvas.
    if (!canvas) return nullptr;
    auto* bar = w.createObject("RefuelBar", canvas);
    bar->addComponent<eng::RectTransform>()->place({0.5f, 0.5f}, {0, -120}, {620, 70});
    auto* back = bar->addComponent<eng::Image>();
    back->color = {0.05f, 0.06f, 0.08f, 0.85f};
    back->raycastTarget = false;
    auto* fillObj = w.createObject("RefuelFill", bar);
    fillObj->addComponent<eng::RectTransform>()->place({0.5f, 0.5f}, {0, 0}, {600, 50});
    auto* fill = fillObj->addComponent<eng::Image>();
    fill->color = {1, 0.7f, 0.1f, 1};
    // The fill is drawn from one side according to fillAmount, the same value RefuelBarCloser
    // compares with 1.
    fill->fillMethod = eng::FillMethod::Horizontal;
    fill->raycastTarget = false;
    auto* textObj = w.createObject("RefuelText", bar);
    textObj->addComponent<eng::RectTransform>()->stretch();
    auto* text = textObj->addComponent<eng::Text>();
    text->text = "REFUELLING";
    text->fontSize = 34;
    text->bold = true;
    auto* work = bar->addComponent<FuelFillWork>();
    work->Filler = fill;
    bar->addComponent<RefuelBarCloser>()->bar = work;
    // Switched off last, once the bar and its parts are in place; the button below turns it on.
    bar->setActive(false);

    // The listener holds a Ref and checks it on each click, because the button may outlive the
    // bar.
    eng::Ref<eng::GameObject> ref = bar;
    if (auto* button = childNamed(hud.FUELPANEL.get(), "Refuel"))
        if (auto* b = button->getComponent<eng::Button>())
            b->onClick.addListener([ref] {
                if (auto* o = ref.get()) o->setActive(true);
            });
    return bar;
}

}  // namespace scenes::driving
