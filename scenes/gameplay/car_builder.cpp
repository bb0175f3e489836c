/*
 * Builds cars out of simple meshes: the drivable player car, its parked twin, bodies for traffic
 * and the wheel models. A CarLook read from the menu's list goes through specFor, which turns
 * style and ratings into dimensions and handling, and carBody then shapes the visible parts from
 * those dimensions. The same CarLook and index feed both the drivable and the parked car, so the
 * two match in shape, paint and car number. CarParts collects the renderers and hidden extras that
 * can be changed later. Wheels come from the world's templates, so registerWheelTemplates has to
 * run before a car is built, or its wheel anchors stay bare.
 */
#include "scenes/gameplay/car_builder.h"

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render/particles.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/effects/MotionEffects.h"
#include "game/gameplay/Passenger.h"
#include "game/gameplay/PickableCar.h"
#include "game/gameplay/TriggerHandler.h"
#include "game/garage/CarParts.h"
#include "game/vehicle/CarAudio.h"
#include "game/vehicle/TyreEffects.h"
#include "scenes/gameplay/scene_kit.h"

namespace gameplay_scene {

using eng::Color;
using eng::Vec3;

namespace {

// Needs an array of at least three numbers, otherwise the fallback is returned whole. A fourth
// entry is ignored and alpha is set to 1.
Color colorOf(const nlohmann::json& j, Color fallback) {
    if (!j.is_array() || j.size() < 3) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), 1};
}

// Looks up size and mass by style, then derives the rest from them and the ratings. A sedan with
// all ratings at 50 gets a top speed of 110 + 55 = 165, an engine torque of 1250 * 1.833, about
// 2292, a brake torque of 3250 and a grip of 0.95 + 0.0625 = 1.0125.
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
    // A style missing from the table matches nothing and keeps the size and mass that CarSpec
    // starts with.
    for (auto& sh : shapes)
        if (look.style == sh.style) {
            s.chassisSize = sh.size;
            s.mass = sh.mass;
        }
    // Half the height is added so that the underside sits 0.35 above the car's origin whatever the
    // style: a sedan's centre is at 0.7, an SUV's at 0.8. This and the torques read size and mass,
    // so they must come after the lookup.
    s.chassisCenter = {0, 0.35f + s.chassisSize.y * 0.5f, 0};
    s.topSpeed = 110 + look.speedRating * 1.1f;
    s.engineTorque = s.mass * (1.0f + look.accelerationRating / 60.0f);
    s.brakeTorque = s.mass * 2.6f;
    s.grip = 0.95f + look.handlingRating / 800.0f;  // road tyres: 1.0 g give or take the car
    s.defaultWheels();
    return s;
}

}  // namespace

// Appends the source mesh twice, shifted by `a` and by `b`. Only vertices and indices are carried
// over, and the source is left untouched.
eng::MeshRef meshPair(const eng::Mesh& one, Vec3 a, Vec3 b) {
    auto m = std::make_shared<eng::Mesh>();
    for (Vec3 at : {a, b}) {
        // Indices count from the start of the combined vertex list, so each copy adds the number
        // of vertices already there. With a 24-vertex source, index 0 of the second copy becomes
        // 24; without the offset both copies would draw the first one.
        auto base = static_cast<uint32_t>(m->vertices.size());
        for (auto v : one.vertices) {
            v.position += at;
            m->vertices.push_back(v);
        }
        for (auto i : one.indices) m->indices.push_back(base + i);
    }
    m->markChanged();
    return m;
}

namespace {

// How each style's cabin sits on the body: length and top length as shares of the car's
// length, height in metres, shift towards the back.
struct CabinShape {
    // The nose points along +z, so a negative shift moves the cabin back and a positive one
    // forward. The pickup's 0.08 of 5.0 m puts its cabin 0.4 m ahead of the centre, leaving room
    // for the bed.
    float length, topLength, height, shift;
};

// Sedans and unknown styles both end at the last line. For a 4.4 m sedan that gives a cabin 2.2 m
// long at the base and about 1.41 m at the top, set 0.22 m back.
CabinShape cabinFor(const std::string& style) {
    if (style == "sports") return {0.42f, 0.22f, 0.42f, -0.06f};
    if (style == "muscle") return {0.44f, 0.26f, 0.48f, -0.08f};
    if (style == "van") return {0.80f, 0.70f, 0.75f, -0.06f};
    if (style == "pickup") return {0.36f, 0.28f, 0.62f, 0.08f};
    if (style == "suv") return {0.62f, 0.50f, 0.62f, -0.08f};
    if (style == "hatch") return {0.56f, 0.40f, 0.56f, -0.10f};
    return {0.50f, 0.32f, 0.52f, -0.05f};
}

// Exhaust flames with their nitro jets and the four spoiler models, all hidden until the
// garage or the nitro shows them.
void carExtras(eng::World& w, eng::GameObject* root, const CarLook& look, Vec3 size, float y,
               CarParts* parts) {
    for (float side : {-0.45f, 0.45f}) {
        // The cylinder is 0.5 long and, once turned to lie along z, centred 0.25 behind the tail,
        // so it begins at the rear face. On a sedan it runs from z = -2.2 to -2.7.
        auto* flame = meshObject(w, "ExhaustFlame", root, eng::Mesh::cylinder(0.08f, 0.5f, 8),
                                 paint("Flame", {1, 0.55f, 0.1f, 1}, {1, 0.5f, 0.1f, 1}),
                                 {side * size.x * 0.5f, y - size.y * 0.3f, -size.z * 0.5f - 0.25f});
        flame->transform().setLocalEulerAngles({90, 0, 0});
        // Flames licking backwards while the nitro burns (the child turns back to the car's frame).
        auto* jet = w.createObject("NitroFlame", flame);
        jet->transform().setLocalEulerAngles({-90, 0, 0});
        // The offset is in the flame's turned frame, where -y points to the rear of the car. The
        // jet therefore starts 0.2 behind the flame's centre, just inside its far end.
        jet->transform().setLocalPosition({0, -0.2f, 0});
        auto* ps = jet->addComponent<eng::ParticleSystem>();
        ps->emitting = true;
        ps->rate = 70;
        ps->lifetime = 0.22f;
        ps->startSpeed = 7;
        ps->direction = {0, 0, -1};
        ps->localDirection = true;
        ps->spread = 0.12f;
        ps->emitRadius = 0.04f;
        ps->gravity = {0, 0.5f, 0};
        ps->drag = 2;
        ps->startSize = 0.3f;
        ps->endSize = 0.08f;
        ps->startColor = {0.6f, 0.75f, 1, 0.9f};
        ps->endColor = {1, 0.35f, 0.05f, 0};
        ps->material->blend = eng::BlendMode::Additive;
        ps->material->setColor("_EmissionColor", {0.5f, 0.3f, 0.1f, 1});
        // Hiding the flame hides the jet too, since it is a child. The jet is already set to emit,
        // so switching the flame on is enough to start both.
        flame->setActive(false);
        parts->Exauts.push_back(flame);
    }
    int n = 0;
    for (auto* s : {"Lip", "Duck", "Wing", "GT"}) {
        // Every model stands 0.08 higher than the one before: 0.1, 0.18, 0.26 and 0.34 above the
        // top of the body. The order of the names is also the order in Spoliers, so reordering
        // them changes which model an index picks.
        float h = 0.1f + 0.08f * n;
        auto* spoiler =
            meshObject(w, std::string("Spoiler") + s, root, eng::Mesh::box({size.x * 0.9f, 0.06f, 0.35f}),
                       paint("SpoilerPaint", look.trim), {0, y + size.y * 0.5f + h, -size.z * 0.45f});
        spoiler->setActive(false);
        parts->Spoliers.push_back(spoiler);
        ++n;
    }
}

// The plain look: a box body with a box cabin, lamp strips and the neon plate.
void plainBody(eng::World& w, eng::GameObject* root, const CarLook& look, Vec3 size, float y, float lift,
               const eng::MaterialRef& bodyPaint, CarParts* parts) {
    auto* body = meshObject(w, "Body", root, eng::Mesh::box(size), bodyPaint, {0, y, 0});
    // The cabin is 0.55 high and centred 0.27 above the body's top, so it sinks 5 mm into the body
    // and leaves no gap.
    meshObject(w, "Cabin", root, eng::Mesh::box({size.x * 0.86f, 0.55f, size.z * 0.48f}),
               paint("Glass", {0.18f, 0.22f, 0.28f, 1}), {0, y + size.y * 0.5f + 0.27f, -size.z * 0.06f});
    auto* tail = meshObject(w, "TailLights", root, eng::Mesh::box({size.x * 0.8f, 0.14f, 0.06f}),
                            paint("Tail", {0.6f, 0.05f, 0.05f, 1}), {0, y + 0.12f, -size.z * 0.5f - 0.02f});
    meshObject(w, "HeadLights", root, eng::Mesh::box({size.x * 0.8f, 0.12f, 0.06f}),
               paint("Head", {1, 1, 0.9f, 1}, {0.8f, 0.8f, 0.7f, 1}), {0, y + 0.1f, size.z * 0.5f + 0.02f});
    auto* neon = meshObject(w, "Neon", root, eng::Mesh::box({size.x * 0.9f, 0.02f, size.z * 0.8f}),
                            paint("NeonGlow", {0.1f, 0.4f, 1, 1}, {0.1f, 0.4f, 1, 1}), {0, 0.08f - lift, 0});
    neon->getComponent<eng::MeshRenderer>()->castShadows = false;
    neon->setActive(false);
    if (!parts) return;
    parts->CarMat = {body->getComponent<eng::MeshRenderer>()};
    parts->MatNo = 0;
    parts->LightColor = tail->getComponent<eng::MeshRenderer>();
    parts->num = 0;
    parts->Neo = neon;
    parts->MatNeo = {neon->getComponent<eng::MeshRenderer>()->sharedMaterials[0]};
    carExtras(w, root, look, size, y, parts);
}

// Body with bonnet and boot slopes, glass cabin with a painted roof, bumpers, grille, head
// and tail lamps, neon and exhaust flames under `root`, lifted by `lift`; fills `parts` with
// what customisation paints when given.
void carBody(eng::World& w, eng::GameObject* root, const CarLook& look, const eng::CarSpec& carSpec,
             float lift, CarParts* parts) {
    Vec3 size = carSpec.chassisSize;
    // The parked car's root stands higher than the drivable car's, so its parts are placed lower
    // by the same amount. A sedan's centre is at 0.7 with no lift and at 0.1 with the parked lift
    // of 0.6.
    float y = carSpec.chassisCenter.y - lift;
    const float top = y + size.y * 0.5f;
    auto bodyPaint = paint("Paint", look.body);
    if (look.plain) {
        plainBody(w, root, look, size, y, lift, bodyPaint, parts);
        return;
    }
    // The pieces that never move, one part per material, in one renderer placed at the body's
    // centre: paint (body and roof), glass, trim (bumpers and grille), head lamps, load bed.
    // Every car of a style builds the same mesh, so they all draw in one batch per material.
    CabinShape cab = cabinFor(look.style);
    float cabinZ = size.z * cab.shift;
    const float lampX = size.x * 0.34f;
    // Callers give heights in the car's frame, but the combined mesh hangs on an object already at
    // height `y`. Subtracting `y` here keeps it from being counted twice: the shell, placed at
    // `y`, ends up at 0.
    auto at = [y](float px, float py, float pz) { return eng::Mat4::trs({px, py - y, pz}, {}, {1, 1, 1}); };
    auto shell = eng::Mesh::taperedBox(size, {size.x * 0.94f, size.z * 0.9f});
    auto roofSlab = eng::Mesh::box({size.x * 0.74f, 0.06f, size.z * cab.topLength + 0.04f});
    auto cabin = eng::Mesh::taperedBox({size.x * 0.86f, cab.height, size.z * cab.length},
                                       {size.x * 0.72f, size.z * cab.topLength}, -size.z * 0.02f);
    auto bumper = eng::Mesh::box({size.x * 1.02f, 0.22f, 0.22f});
    auto grille = eng::Mesh::box({size.x * 0.4f, size.y * 0.25f, 0.04f});
    auto heads = meshPair(*eng::Mesh::box({size.x * 0.22f, 0.12f, 0.06f}), {-lampX, 0, 0}, {lampX, 0, 0});
    auto bed = eng::Mesh::box({size.x * 0.9f, 0.05f, size.z * 0.4f});
    // Each inner list is one material group, and its position must match the entry in `slots`
    // below. Paint has to stay first because MatNo is set to 0. The entries hold raw pointers, so
    // the mesh references above must live until combine has run.
    std::vector<std::vector<eng::Mesh::Placed>> pieces = {
        {{shell.get(), at(0, y, 0)},
         {roofSlab.get(), at(0, top + cab.height + 0.02f, cabinZ - size.z * 0.02f)}},
        {{cabin.get(), at(0, top + cab.height * 0.5f, cabinZ)}},
        {{bumper.get(), at(0, y - size.y * 0.32f, size.z * 0.5f)},
         {bumper.get(), at(0, y - size.y * 0.32f, -size.z * 0.5f)},
         {grille.get(), at(0, y, size.z * 0.5f * 0.985f)}},
        {{heads.get(), at(0, y + size.y * 0.18f, size.z * 0.5f * 0.97f)}}};
    std::vector<eng::MaterialRef> slots = {bodyPaint, paint("Glass", {0.14f, 0.18f, 0.24f, 1}),
                                           paint("Bumper", {0.10f, 0.10f, 0.11f, 1}),
                                           paint("Head", {1, 1, 0.9f, 1}, {0.8f, 0.8f, 0.7f, 1})};
    if (look.style == "pickup") {  // the load bed behind the cab
        // Geometry and material are added together so that the two lists stay equally long. On the
        // 5.0 m pickup the bed is 2 m long and centred 1.3 m behind the middle, its front end
        // reaching slightly under the cabin.
        pieces.push_back({{bed.get(), at(0, top + 0.01f, -size.z * 0.26f)}});
        slots.push_back(paint("BedLiner", {0.12f, 0.12f, 0.13f, 1}));
    }
    auto bodyMesh = eng::Mesh::combine(pieces);
    bodyMesh->name = "CarBody " + look.style;
    auto* body = meshObject(w, "Body", root, bodyMesh, bodyPaint, {0, y, 0});
    // meshObject was given just the paint; the full list replaces it so that each group of the
    // combined mesh has its own material.
    body->getComponent<eng::MeshRenderer>()->sharedMaterials = slots;
    // The tail lamps stay out of the combined mesh because CarParts gets their renderer separately
    // as LightColor, apart from the body's material slots.
    auto* tail =
        meshObject(w, "TailLights", root,
                   meshPair(*eng::Mesh::box({size.x * 0.24f, 0.13f, 0.06f}), {-lampX, 0, 0}, {lampX, 0, 0}),
                   paint("Tail", {0.6f, 0.05f, 0.05f, 1}), {0, y + size.y * 0.2f, -size.z * 0.5f + 0.02f});
    auto* neon = meshObject(w, "Neon", root, eng::Mesh::box({size.x * 1.02f, 0.04f, size.z * 0.86f}),
                            paint("NeonGlow", {0.1f, 0.4f, 1, 1}, {0.1f, 0.4f, 1, 1}), {0, 0.12f - lift, 0});
    neon->getComponent<eng::MeshRenderer>()->castShadows = false;
    neon->setActive(false);
    // Traffic cars pass no CarParts: they keep the body, lamps and hidden neon but get no flames
    // or spoilers.
    if (!parts) return;
    parts->CarMat = {body->getComponent<eng::MeshRenderer>()};  // slot MatNo is the paint
    parts->MatNo = 0;
    parts->LightColor = tail->getComponent<eng::MeshRenderer>();
    parts->num = 0;
    parts->Neo = neon;
    parts->MatNeo = {neon->getComponent<eng::MeshRenderer>()->sharedMaterials[0]};
    carExtras(w, root, look, size, y, parts);
}

void addTyreEffects(eng::World& w, eng::GameObject* car, eng::VehicleController* vehicle, int index) {
    auto* fx = car->addComponent<TyreEffects>();
    fx->car = vehicle;
    // Bases lie four apart, so car 0 starts at 0, car 1 at 4 and car 2 at 8. That leaves four
    // numbers per car, as many as the smoke systems made below.
    fx->trackBase = index * 4;
    for (int k = 0; k < 4; ++k) {
        auto* ps = w.createObject("TyreSmoke", car)->addComponent<eng::ParticleSystem>();
        ps->rate = 28;
        ps->lifetime = 1.6f;
        ps->startSpeed = 1.2f;
        ps->direction = {0, 1, 0};
        ps->spread = 0.9f;
        ps->emitRadius = 0.15f;
        ps->gravity = {0, 0.35f, 0};
        ps->startSize = 0.5f;
        ps->endSize = 2.4f;
        fx->smoke.push_back(ps);
    }
    auto* sparks = w.createObject("Sparks", car)->addComponent<eng::ParticleSystem>();
    sparks->lifetime = 0.45f;
    sparks->startSpeed = 6;
    sparks->spread = 1.2f;
    sparks->gravity = {0, -9.8f, 0};
    sparks->drag = 0.5f;
    sparks->startSize = 0.12f;
    sparks->endSize = 0.04f;
    sparks->startColor = {1, 0.85f, 0.4f, 1};
    sparks->endColor = {1, 0.4f, 0.1f, 0};
    sparks->material->blend = eng::BlendMode::Additive;
    sparks->material->setColor("_EmissionColor", {1, 0.6f, 0.2f, 1});
    fx->sparks = sparks;
}

}  // namespace

// The plain look has one fixed size and ignores `variant`. The shaped look takes only its
// dimensions from specFor; no vehicle controller or CarParts is added here.
void dressTrafficCar(eng::World& w, eng::GameObject* car, Color paintColor, int variant, bool plain) {
    if (plain) {
        meshObject(w, "Body", car, eng::Mesh::box({1.8f, 0.8f, 4.2f}), paint("TrafficPaint", paintColor),
                   {0, 0.65f, 0});
        meshObject(w, "Cabin", car, eng::Mesh::box({1.6f, 0.55f, 2.1f}),
                   paint("TrafficGlass", {0.15f, 0.18f, 0.22f, 1}), {0, 1.3f, -0.2f});
        return;
    }
    CarLook look;
    // The remainder picks the style, so 0, 1, 2 give hatch, sedan, SUV and 7 gives a sedan again.
    look.style = variant % 3 == 0 ? "hatch" : variant % 3 == 1 ? "sedan" : "suv";
    look.body = paintColor;
    carBody(w, car, look, specFor(look), 0, nullptr);
}

// The result has at least one entry, even when the file is missing or its list is empty. Fields
// left out of an entry fall back one by one, so a car with just a name becomes a sedan in the
// default colours.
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
            // The order is speed, handling, acceleration. With fewer than three numbers none is
            // used and all three ratings stay at 50.
            if (specs.size() >= 3) {
                look.speedRating = specs[0].get<float>();
                look.handlingRating = specs[1].get<float>();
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

void registerWheelTemplates(eng::World& world, bool plain) {
    const Color rims[6] = {{0.75f, 0.75f, 0.78f, 1}, {0.1f, 0.1f, 0.1f, 1}, {0.9f, 0.9f, 0.95f, 1},
                           {0.85f, 0.68f, 0.2f, 1},  {0.3f, 0.3f, 0.3f, 1}, {0.95f, 0.95f, 1, 1}};
    const float rimRadius[6] = {0.2f, 0.24f, 0.26f, 0.22f, 0.16f, 0.27f};
    for (int i = 0; i < 6; ++i) {
        Color rim = rims[i];
        float rr = rimRadius[i];
        float tyreWidth = i == 4 ? 0.34f : 0.26f;
        // The builder runs later, when a wheel is instantiated, so it captures copies; references
        // to the loop's values would be dangling by then.
        world.templates().add("Wheels/Wheel" + std::to_string(i), [i, rim, rr, tyreWidth,
                                                                   plain](eng::World& w) {
            auto* root = w.createObject("Wheel" + std::to_string(i));
            auto* tyre = meshObject(w, "Tyre", root, eng::Mesh::cylinder(0.36f, tyreWidth, 16),
                                    paint("Tyre", {0.06f, 0.06f, 0.06f, 1}));
            // The cylinder's axis is upright by default; the quarter turn lays it along x, the
            // axle. The rim gets the same turn and is 0.02 wider than the tyre, so it shows 1 cm
            // on each side.
            tyre->transform().setLocalEulerAngles({0, 0, 90});
            auto* hub =
                meshObject(w, "Rim", root, eng::Mesh::cylinder(rr, tyreWidth + 0.02f, 12), paint("Rim", rim));
            hub->transform().setLocalEulerAngles({0, 0, 90});
            if (plain) return root;
            // Crossed spokes in a darker shade, so a turning wheel is seen turning.
            auto spokes = paint("Spokes", {rim.r * 0.55f, rim.g * 0.55f, rim.b * 0.55f, 1});
            // Two bars, one turned 90 degrees about the axle, make a cross. They are 0.02 wider
            // than the rim, so they stand out from it instead of being hidden inside.
            for (float a : {0.0f, 90.0f})
                meshObject(w, "Spoke", root, eng::Mesh::box({tyreWidth + 0.04f, rr * 1.9f, 0.07f}), spokes)
                    ->transform()
                    .setLocalEulerAngles({a, 0, 0});
            return root;
        });
    }
}

// Builds the car around a root that is meant to stand 0.8 above the ground, which is why body,
// wheels, collider and seat all carry downward offsets. The caller sets position and rotation.
eng::GameObject* buildParkedCar(eng::World& w, const CarLook& look, int index) {
    eng::CarSpec carSpec = specFor(look);
    auto* parked = w.createObject("ParkedCar" + std::to_string(index) + " " + look.name);
    parked->tag = "DemoCar";
    // A parked car wears the same garage choices as the drivable one (same car number).
    auto* parts = parked->addComponent<CarParts>();
    parts->CarNumber = index;
    carBody(w, parked, look, carSpec, kParkedLift, parts);
    eng::Ref<eng::GameObject>* anchors[4] = {&parts->FL, &parts->FR, &parts->RL, &parts->RR};
    const char* names[4] = {"FL", "FR", "RL", "RR"};
    // The anchors and names follow the order of carSpec.wheels, so index 0 has to be the front
    // left wheel. The second condition guards a spec with fewer than four wheels.
    for (int k = 0; k < 4 && k < static_cast<int>(carSpec.wheels.size()); ++k) {
        auto* anchor = w.createObject(names[k], parked);
        // Subtracting the lift cancels the raised root. The extra 0.15 sets the wheel above the
        // full rest length used for the drivable car's anchors, since no vehicle controller moves
        // these.
        anchor->transform().setLocalPosition(carSpec.wheels[k].position +
                                             Vec3{0, -carSpec.suspensionRestLength - kParkedLift + 0.15f, 0});
        *anchors[k] = anchor;
        auto* wheel = w.instantiate("Wheels/Wheel0");
        if (!wheel) continue;
        wheel->transform().setParent(&anchor->transform(), false);
        // Wheels on the +x side are mirrored, so the left and right ones are mirror images of each
        // other.
        if (anchor->transform().localPosition().x > 0) wheel->transform().setLocalScale({-1, 1, 1});
    }
    auto* solid = parked->addComponent<eng::BoxCollider>();
    solid->size = carSpec.chassisSize;
    solid->center = carSpec.chassisCenter - Vec3{0, kParkedLift, 0};
    auto* zone = parked->addComponent<eng::BoxCollider>();
    // The trigger reaches 1.5 m beyond the body on each side, front and back, and 0.5 m above and
    // below. For a sedan that is 4.8 by 1.7 by 7.4 around the solid box.
    zone->size = carSpec.chassisSize + Vec3{3.0f, 1.0f, 3.0f};
    zone->center = solid->center;
    zone->isTrigger = true;
    auto* pick = parked->addComponent<PickableCar>();
    pick->CarIndex = index;
    auto* arrow = meshObject(w, "Arrow", parked, eng::Mesh::wedge({0.8f, 0.8f, 0.8f}),
                             paint("ArrowGlow", {0.2f, 1, 0.4f, 1}, {0.2f, 0.9f, 0.35f, 1}), {0, 2.6f, 0});
    arrow->transform().setLocalEulerAngles({90, 0, 0});
    arrow->addComponent<Rotate>();
    pick->ArrowEffect = arrow;
    auto* seat = w.createObject("PassengerSeat", parked);
    // The seat is 0.7 m out from the car's +x side, and -0.8 brings it down to the ground from the
    // raised root. The trigger's centre at 1 with a height of 2 then spans from the ground to 2 m.
    seat->transform().setLocalPosition({carSpec.chassisSize.x * 0.5f + 0.7f, -0.8f, 0.2f});
    auto* seatTrigger = w.createObject("SeatTrigger", seat);
    auto* st = seatTrigger->addComponent<eng::BoxCollider>();
    st->size = {1.0f, 2.0f, 1.0f};
    st->center = {0, 1, 0};
    st->isTrigger = true;
    seatTrigger->addComponent<Getplayer>();
    // Switching the seat off also disables its trigger child, so Getplayer gets no contacts until
    // the seat is activated.
    seat->setActive(false);
    pick->passengerPos = seat;
    return parked;
}

// Assembles the drivable car first and the parked one second, both from the same look and index.
// The controller is built early because CarParts and TyreEffects are handed a pointer to it.
PlayerCar buildPlayerCar(eng::World& w, const CarLook& look, int index, Vec3 parkedAt, float parkedYaw) {
    eng::CarSpec carSpec = specFor(look);

    // ---- The drivable car
    auto* car = w.createObject("PlayerCar" + std::to_string(index) + " " + look.name);
    car->tag = "Player";
    auto* vehicle = eng::VehicleController::build(*car, carSpec);
    vehicle->groundSmokeColors = {{"asphalt", {0.85f, 0.85f, 0.85f, 1}}};
    auto* handler = car->addComponent<TriggerHandler>();
    handler->OrignalCarindex = index;
    CarAudio::install(*car);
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
        // The same anchor goes to CarParts and to the controller. The wheel model is a child of
        // it, so it can be swapped without touching wheelVisuals. The anchor is added even if the
        // template is missing, which keeps the list in step with carSpec.wheels.
        vehicle->wheelVisuals.push_back(anchor);
        if (auto* wheel = w.instantiate("Wheels/Wheel0")) {
            wheel->transform().setParent(&anchor->transform(), false);
            if (anchor->transform().localPosition().x > 0) wheel->transform().setLocalScale({-1, 1, 1});
        }
    }
    addTyreEffects(w, car, vehicle, index);
    // Done last, after the components and children are in place; the car stays hidden until
    // something activates it.
    car->setActive(false);

    // ---- The parked car, and a template for more parked copies of it (the phone's spawns)
    auto* parked = buildParkedCar(w, look, index);
    // The root goes 0.8 above the given spot while its body hangs 0.6 lower than the drivable one,
    // so a parked sedan's body centre is 0.9 above `parkedAt`.
    parked->transform().setPosition(parkedAt + Vec3{0, 0.8f, 0});
    parked->transform().setEulerAngles({0, parkedYaw, 0});
    std::string path = "PlayerCars/Parked" + std::to_string(index);
    // The look is captured by value because the template outlives this call. Copies made from it
    // share this car's index and start at the origin, so whoever spawns one has to place it.
    w.templates().add(path, [look, index](eng::World& world) { return buildParkedCar(world, look, index); });
    return PlayerCar{car, parked, path};
}

}  // namespace gameplay_scene
