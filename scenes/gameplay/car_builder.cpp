#include "scenes/gameplay/car_builder.h"

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/gameplay/Passenger.h"
#include "game/gameplay/PickableCar.h"
#include "game/gameplay/TriggerHandler.h"
#include "game/garage/CarParts.h"
#include "scenes/gameplay/scene_kit.h"

namespace gameplay_scene {

using eng::Color;
using eng::Vec3;

namespace {

Color colorOf(const nlohmann::json& j, Color fallback) {
    if (!j.is_array() || j.size() < 3) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), 1};
}

eng::CarSpec specFor(const CarLook& look) {
    eng::CarSpec s;
    struct Shape {
        const char* style;
        Vec3 size;
        float mass;
    } shapes[] = {{"hatch", {1.7f, 0.7f, 3.8f}, 1050},   {"sedan", {1.8f, 0.7f, 4.4f}, 1250},
                  {"suv", {1.9f, 0.9f, 4.5f}, 1600},     {"pickup", {1.9f, 0.85f, 5.0f}, 1700},
                  {"muscle", {1.9f, 0.65f, 4.6f}, 1450}, {"sports", {1.85f, 0.55f, 4.3f}, 1200},
                  {"van", {1.95f, 1.3f, 4.9f}, 1900}};
    for (auto& sh : shapes)
        if (look.style == sh.style) {
            s.chassisSize = sh.size;
            s.mass = sh.mass;
        }
    s.chassisCenter = {0, 0.35f + s.chassisSize.y * 0.5f, 0};
    s.topSpeed = 110 + look.speedRating * 1.1f;
    s.engineTorque = s.mass * (1.0f + look.accelerationRating / 60.0f);
    s.brakeTorque = s.mass * 2.6f;
    s.defaultWheels();
    return s;
}

// Body, cabin, lights, neon and exhaust flames under `root`, lifted by `lift`; fills `parts`
// with what customisation paints when given.
void carBody(eng::World& w, eng::GameObject* root, const CarLook& look, const eng::CarSpec& carSpec,
             float lift, CarParts* parts) {
    Vec3 size = carSpec.chassisSize;
    float y = carSpec.chassisCenter.y - lift;
    auto bodyPaint = paint("Paint", look.body);
    auto* body = meshObject(w, "Body", root, eng::Mesh::box(size), bodyPaint, {0, y, 0});
    auto* cabin =
        meshObject(w, "Cabin", root, eng::Mesh::box({size.x * 0.86f, 0.55f, size.z * 0.48f}),
                   paint("Glass", {0.18f, 0.22f, 0.28f, 1}), {0, y + size.y * 0.5f + 0.27f, -size.z * 0.06f});
    (void)cabin;
    auto* tail = meshObject(w, "TailLights", root, eng::Mesh::box({size.x * 0.8f, 0.14f, 0.06f}),
                            paint("Tail", {0.6f, 0.05f, 0.05f, 1}), {0, y + 0.12f, -size.z * 0.5f - 0.02f});
    meshObject(w, "HeadLights", root, eng::Mesh::box({size.x * 0.8f, 0.12f, 0.06f}),
               paint("Head", {1, 1, 0.9f, 1}, {0.8f, 0.8f, 0.7f, 1}), {0, y + 0.1f, size.z * 0.5f + 0.02f});
    auto* neon = meshObject(w, "Neon", root, eng::Mesh::box({size.x * 0.9f, 0.02f, size.z * 0.8f}),
                            paint("NeonGlow", {0.1f, 0.4f, 1, 1}, {0.1f, 0.4f, 1, 1}), {0, 0.08f - lift, 0});
    neon->setActive(false);
    if (!parts) return;
    parts->CarMat = {body->getComponent<eng::MeshRenderer>()};
    parts->MatNo = 0;
    parts->LightColor = tail->getComponent<eng::MeshRenderer>();
    parts->num = 0;
    parts->Neo = neon;
    parts->MatNeo = {neon->getComponent<eng::MeshRenderer>()->sharedMaterials[0]};
    for (float side : {-0.45f, 0.45f}) {
        auto* flame = meshObject(w, "ExhaustFlame", root, eng::Mesh::cylinder(0.08f, 0.5f, 8),
                                 paint("Flame", {1, 0.55f, 0.1f, 1}, {1, 0.5f, 0.1f, 1}),
                                 {side * size.x * 0.5f, y - size.y * 0.3f, -size.z * 0.5f - 0.25f});
        flame->transform().setLocalEulerAngles({90, 0, 0});
        flame->setActive(false);
        parts->Exauts.push_back(flame);
    }
    int n = 0;
    for (auto* s : {"Lip", "Duck", "Wing", "GT"}) {
        float h = 0.1f + 0.08f * n;
        auto* spoiler =
            meshObject(w, std::string("Spoiler") + s, root, eng::Mesh::box({size.x * 0.9f, 0.06f, 0.35f}),
                       paint("SpoilerPaint", look.trim), {0, y + size.y * 0.5f + h, -size.z * 0.45f});
        spoiler->setActive(false);
        parts->Spoliers.push_back(spoiler);
        ++n;
    }
}

}  // namespace

std::vector<CarLook> loadCarList(eng::World& world) {
    std::vector<CarLook> out;
    auto j = eng::assets::loadJson(world, "menu/cars.json");
    if (j && j->contains("cars")) {
        for (const auto& c : (*j)["cars"]) {
            CarLook look;
            look.name = c.value("name", "Car");
            look.style = c.value("style", "sedan");
            look.body = colorOf(c.value("body", nlohmann::json()), look.body);
            look.trim = colorOf(c.value("trim", nlohmann::json()), look.trim);
            auto specs = c.value("specs", nlohmann::json::array());
            if (specs.size() >= 3) {
                look.speedRating = specs[0].get<float>();
                look.accelerationRating = specs[2].get<float>();
            }
            out.push_back(look);
        }
    }
    if (out.empty()) {
        eng::Log::warning("No car list; the gameplay scene has one default car");
        out.push_back(CarLook{"City Runner", "hatch"});
    }
    return out;
}

void registerWheelTemplates(eng::World& world) {
    const Color rims[6] = {{0.75f, 0.75f, 0.78f, 1}, {0.1f, 0.1f, 0.1f, 1}, {0.9f, 0.9f, 0.95f, 1},
                           {0.85f, 0.68f, 0.2f, 1},  {0.3f, 0.3f, 0.3f, 1}, {0.95f, 0.95f, 1, 1}};
    const float rimRadius[6] = {0.2f, 0.24f, 0.26f, 0.22f, 0.16f, 0.27f};
    for (int i = 0; i < 6; ++i) {
        Color rim = rims[i];
        float rr = rimRadius[i];
        float tyreWidth = i == 4 ? 0.34f : 0.26f;
        world.templates().add("Wheels/Wheel" + std::to_string(i), [i, rim, rr, tyreWidth](eng::World& w) {
            auto* root = w.createObject("Wheel" + std::to_string(i));
            auto* tyre = meshObject(w, "Tyre", root, eng::Mesh::cylinder(0.36f, tyreWidth, 16),
                                    paint("Tyre", {0.06f, 0.06f, 0.06f, 1}));
            tyre->transform().setLocalEulerAngles({0, 0, 90});
            auto* hub =
                meshObject(w, "Rim", root, eng::Mesh::cylinder(rr, tyreWidth + 0.02f, 12), paint("Rim", rim));
            hub->transform().setLocalEulerAngles({0, 0, 90});
            return root;
        });
    }
}

PlayerCar buildPlayerCar(eng::World& w, const CarLook& look, int index, Vec3 parkedAt, float parkedYaw) {
    eng::CarSpec carSpec = specFor(look);

    // ---- The drivable car
    auto* car = w.createObject("PlayerCar" + std::to_string(index) + " " + look.name);
    car->tag = "Player";
    auto* vehicle = eng::VehicleController::build(*car, carSpec);
    vehicle->groundSmokeColors = {{"asphalt", {0.85f, 0.85f, 0.85f, 1}}};
    auto* handler = car->addComponent<TriggerHandler>();
    handler->OrignalCarindex = index;
    auto* parts = car->addComponent<CarParts>();
    parts->CarNumber = index;
    parts->Car = vehicle;
    carBody(w, car, look, carSpec, 0, parts);
    eng::Ref<eng::GameObject>* anchors[4] = {&parts->FL, &parts->FR, &parts->RL, &parts->RR};
    const char* names[4] = {"FL", "FR", "RL", "RR"};
    for (int k = 0; k < 4 && k < static_cast<int>(carSpec.wheels.size()); ++k) {
        auto* anchor = w.createObject(names[k], car);
        anchor->transform().setLocalPosition(carSpec.wheels[k].position +
                                             Vec3{0, -carSpec.suspensionRestLength, 0});
        *anchors[k] = anchor;
        vehicle->wheelVisuals.push_back(anchor);
        if (auto* wheel = w.instantiate("Wheels/Wheel0")) {
            wheel->transform().setParent(&anchor->transform(), false);
            if (anchor->transform().localPosition().x > 0) wheel->transform().setLocalScale({-1, 1, 1});
        }
    }
    car->setActive(false);

    // ---- The parked car
    auto* parked = w.createObject("ParkedCar" + std::to_string(index) + " " + look.name);
    parked->tag = "DemoCar";
    parked->transform().setPosition(parkedAt + Vec3{0, 0.8f, 0});
    parked->transform().setEulerAngles({0, parkedYaw, 0});
    // The parked car wears the same garage choices as the drivable one (same car number).
    auto* parkedParts = parked->addComponent<CarParts>();
    parkedParts->CarNumber = index;
    carBody(w, parked, look, carSpec, kParkedLift, parkedParts);
    eng::Ref<eng::GameObject>* parkedAnchors[4] = {&parkedParts->FL, &parkedParts->FR, &parkedParts->RL,
                                                   &parkedParts->RR};
    for (int k = 0; k < 4 && k < static_cast<int>(carSpec.wheels.size()); ++k) {
        auto* anchor = w.createObject(names[k], parked);
        anchor->transform().setLocalPosition(carSpec.wheels[k].position +
                                             Vec3{0, -carSpec.suspensionRestLength - kParkedLift + 0.15f, 0});
        *parkedAnchors[k] = anchor;
        auto* wheel = w.instantiate("Wheels/Wheel0");
        if (!wheel) continue;
        wheel->transform().setParent(&anchor->transform(), false);
        if (anchor->transform().localPosition().x > 0) wheel->transform().setLocalScale({-1, 1, 1});
    }
    auto* solid = parked->addComponent<eng::BoxCollider>();
    solid->size = carSpec.chassisSize;
    solid->center = carSpec.chassisCenter - Vec3{0, kParkedLift, 0};
    auto* zone = parked->addComponent<eng::BoxCollider>();
    zone->size = carSpec.chassisSize + Vec3{3.0f, 1.0f, 3.0f};
    zone->center = solid->center;
    zone->isTrigger = true;
    auto* pick = parked->addComponent<PickableCar>();
    pick->CarIndex = index;
    auto* arrow = meshObject(w, "Arrow", parked, eng::Mesh::wedge({0.8f, 0.8f, 0.8f}),
                             paint("ArrowGlow", {0.2f, 1, 0.4f, 1}, {0.2f, 0.9f, 0.35f, 1}), {0, 2.6f, 0});
    arrow->transform().setLocalEulerAngles({90, 0, 0});
    pick->ArrowEffect = arrow;
    auto* seat = w.createObject("PassengerSeat", parked);
    seat->transform().setLocalPosition({carSpec.chassisSize.x * 0.5f + 0.7f, -0.8f, 0.2f});
    auto* seatTrigger = w.createObject("SeatTrigger", seat);
    auto* st = seatTrigger->addComponent<eng::BoxCollider>();
    st->size = {1.0f, 2.0f, 1.0f};
    st->center = {0, 1, 0};
    st->isTrigger = true;
    seatTrigger->addComponent<Getplayer>();
    seat->setActive(false);
    pick->passengerPos = seat;
    return PlayerCar{car, parked};
}

}  // namespace gameplay_scene
