/*
 * Builds a bike or helicopter twice from one CarSpec: a drivable object tagged "Player", left
 * inactive, and a parked "DemoCar" shell placed where the caller asks. Both carry the same index,
 * the drivable one in its TriggerHandler and the parked one in its PickableCar. The visible body
 * comes from one function per kind, so the two versions stay alike. The parked builder is also
 * registered as a template, and its path is returned in PlayerCar with the two objects.
 */
#include "scenes/gameplay/vehicle_kinds_builder.h"

#include "engine/physics/collider.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/gameplay/PickableCar.h"
#include "game/gameplay/TriggerHandler.h"
#include "game/phone/ProductSettle.h"
#include "scenes/gameplay/scene_kit.h"

namespace gameplay_scene {

using eng::Color;
using eng::Vec3;

namespace {

// Spins the main and tail rotors of a helicopter while it is driven.
class RotorSpin : public eng::Component {
  public:
    eng::Ref<eng::GameObject> main, tail;

  protected:
    void onUpdate() override {
        float dt = world().time().deltaTime();
        // 900 degrees a second is 2.5 turns of the main rotor, and the factor 1.5 below gives the
        // tail 3.75. Both poses are set outright from the one running angle, so the rotors keep
        // this ratio and no rounding error builds up in their rotations.
        angle_ += 900 * dt;
        if (main) main->transform().setLocalEulerAngles({0, angle_, 0});
        if (tail) tail->transform().setLocalEulerAngles({angle_ * 1.5f, 0, 0});
    }

  private:
    float angle_ = 0;
};

eng::CarSpec bikeSpec(const KindLook& look) {
    eng::CarSpec s;
    s.kind = eng::VehicleKind::Bike;
    s.mass = look.sport ? 210 : 260;
    s.chassisSize = {0.45f, 0.6f, 1.9f};
    s.chassisCenter = {0, 0.75f, 0};
    s.centerOfMass = {0, 0.45f, 0};
    s.engineTorque = look.sport ? 330 : 280;
    s.brakeTorque = 700;
    s.handbrakeTorque = 500;
    s.topSpeed = look.sport ? 150 : 120;
    s.gears = 5;
    s.wheelRadius = 0.33f;
    s.wheelWidth = 0.14f;
    s.suspensionStiffness = 45;
    s.maxSteerAngle = 28;
    s.steerSpeed = 3;
    s.downforce = 0;
    s.rollInfluence = 0.05f;
    s.fuelCapacity = 20;
    s.fuelPerSecond = 0.2f;
    // The wheels mount 0.1 above the underside of the chassis box: 0.75 - 0.3 + 0.1 = 0.55. Change
    // the chassis size or centre and the mounts follow. The front wheel comes first in the list,
    // and buildBike adds the wheel visuals in the same order.
    float y = s.chassisCenter.y - s.chassisSize.y * 0.5f + 0.1f;
    s.wheels = {{{0, y, 0.72f}, true, false, false}, {{0, y, -0.72f}, false, true, true}};
    return s;
}

// Two sizes of one layout. The chassis centre is half the box height, which puts the underside at
// the object's origin: the small one is 2.0 high with its centre at 1.0. The parked shell reuses
// this box as its collider.
eng::CarSpec heliSpec(const KindLook& look) {
    eng::CarSpec s;
    s.kind = eng::VehicleKind::Helicopter;
    s.mass = look.sport ? 1100 : 1800;
    s.chassisSize = look.sport ? Vec3{1.9f, 2.0f, 4.2f} : Vec3{2.4f, 2.3f, 5.4f};
    s.chassisCenter = {0, s.chassisSize.y * 0.5f, 0};
    s.centerOfMass = {0, 0.8f, 0};
    s.topSpeed = 200;
    s.steerSpeed = 3;
    s.climbRate = look.sport ? 7 : 5;
    s.fuelCapacity = 80;
    s.fuelPerSecond = 0.5f;
    // A helicopter stands on its skids, so the spec must carry no wheels at all.
    s.wheels.clear();
    return s;
}

// Hangs every part but the wheels under one "Body" box, so lift moves them together. The drivable
// bike passes 0 and its body sits at 0.78; the parked one passes -0.15 and sits at 0.63. Only the
// cruiser gets the windscreen.
void bikeBody(eng::World& w, eng::GameObject* root, const KindLook& look, float lift) {
    auto paintMat = paint("Paint", look.body);
    auto dark = paint("BikeDark", {0.08f, 0.08f, 0.09f, 1});
    auto chrome = paint("BikeChrome", {0.75f, 0.76f, 0.8f, 1});
    auto* body =
        meshObject(w, "Body", root, eng::Mesh::box({0.42f, 0.38f, 1.1f}), paintMat, {0, 0.78f + lift, 0.05f});
    meshObject(w, "Tank", body, eng::Mesh::box({0.36f, 0.22f, 0.5f}), paintMat, {0, 0.24f, 0.15f});
    meshObject(w, "Seat", body, eng::Mesh::box({0.3f, 0.1f, 0.55f}), dark, {0, 0.22f, -0.35f});
    meshObject(w, "Engine", body, eng::Mesh::box({0.34f, 0.3f, 0.4f}), chrome, {0, -0.22f, 0.05f});
    auto* fork =
        meshObject(w, "Fork", body, eng::Mesh::box({0.06f, 0.7f, 0.06f}), chrome, {0, -0.05f, 0.62f});
    fork->transform().setLocalEulerAngles({-25, 0, 0});
    meshObject(w, "Bars", body, eng::Mesh::box({0.7f, 0.05f, 0.05f}), dark, {0, 0.32f, 0.55f});
    if (!look.sport)
        meshObject(w, "Screen", body, eng::Mesh::box({0.38f, 0.3f, 0.03f}),
                   paint("BikeGlass", {0.2f, 0.25f, 0.3f, 1}), {0, 0.45f, 0.6f});
}

// Returns the untilted anchor, not the tyre mesh. The mesh's own 90 degree turn lays the
// cylinder's axis along the axle, and keeping it on the child means that whoever poses the anchor
// can't lose it.
eng::GameObject* bikeWheel(eng::World& w, eng::GameObject* parent, Vec3 at) {
    auto* anchor = w.createObject("Wheel", parent);
    anchor->transform().setLocalPosition(at);
    auto* tyre = meshObject(w, "Tyre", anchor, eng::Mesh::cylinder(0.33f, 0.14f, 16),
                            paint("Tyre", {0.06f, 0.06f, 0.06f, 1}));
    tyre->transform().setLocalEulerAngles({0, 0, 90});
    return anchor;
}

// Sizes most parts as fractions of the chassis box, so one function serves both helicopters. With
// the small one's height of 2.0 the body centre is at 1.1 and the rotor hub at 2.24. A null spin
// is allowed and leaves the blades standing still, as on the parked version.
void heliBody(eng::World& w, eng::GameObject* root, const KindLook& look, Vec3 size, RotorSpin* spin) {
    auto paintMat = paint("Paint", look.body);
    auto dark = paint("HeliDark", {0.1f, 0.1f, 0.12f, 1});
    auto glass = paint("HeliGlass", {0.15f, 0.25f, 0.35f, 1});
    float h = size.y;
    auto* body = meshObject(w, "Body", root, eng::Mesh::box({size.x, h * 0.62f, size.z * 0.62f}), paintMat,
                            {0, h * 0.55f, 0.1f * size.z});
    meshObject(w, "Cockpit", body, eng::Mesh::box({size.x * 0.9f, h * 0.45f, size.z * 0.25f}), glass,
               {0, 0.05f * h, 0.38f * size.z});
    meshObject(w, "TailBoom", body, eng::Mesh::box({0.35f, 0.35f, size.z * 0.75f}), paintMat,
               {0, 0.1f * h, -0.62f * size.z});
    meshObject(w, "Fin", body, eng::Mesh::box({0.08f, 0.9f, 0.5f}), paintMat,
               {0, 0.45f * h, -0.98f * size.z});
    for (float x : {-0.45f * size.x, 0.45f * size.x}) {
        meshObject(w, "Skid", root, eng::Mesh::box({0.1f, 0.08f, size.z * 0.8f}), dark, {x, 0.05f, 0});
        meshObject(w, "Strut", root, eng::Mesh::box({0.06f, h * 0.25f, 0.06f}), dark,
                   {x, h * 0.14f, 0.25f * size.z});
        meshObject(w, "Strut", root, eng::Mesh::box({0.06f, h * 0.25f, 0.06f}), dark,
                   {x, h * 0.14f, -0.25f * size.z});
    }
    meshObject(w, "Mast", root, eng::Mesh::cylinder(0.1f, 0.4f, 8), dark, {0, h * 0.95f, 0});
    auto* rotor = w.createObject("MainRotor", root);
    rotor->transform().setLocalPosition({0, h * 1.12f, 0});
    // Two crossed bars make four blades. For a length of 4.2 each bar is 4.41 long, so the rotor
    // spans slightly more than the chassis.
    float blade = size.z * 1.05f;
    meshObject(w, "Blade", rotor, eng::Mesh::box({0.25f, 0.04f, blade}), dark);
    meshObject(w, "Blade", rotor, eng::Mesh::box({blade, 0.04f, 0.25f}), dark);
    auto* tail = w.createObject("TailRotor", root);
    tail->transform().setLocalPosition({0.25f, h * 0.62f, -1.0f * size.z});
    meshObject(w, "Blade", tail, eng::Mesh::box({0.03f, 1.1f, 0.12f}), dark);
    if (spin) {
        spin->main = rotor;
        spin->tail = tail;
    }
}

// The parked version: static colliders for bumping into, a zone that offers getting in.
eng::GameObject* parkedShell(eng::World& w, const std::string& name, int index, Vec3 size, Vec3 center) {
    auto* parked = w.createObject(name);
    parked->tag = "DemoCar";
    auto* solid = parked->addComponent<eng::BoxCollider>();
    solid->size = size;
    solid->center = center;
    auto* zone = parked->addComponent<eng::BoxCollider>();
    // The trigger shares the solid box's centre, so the extra size is split between opposite
    // sides: it reaches 1.5 beyond the box at the front, back and flanks and 0.5 above and below.
    // Someone stopped by the solid box is therefore already inside the zone.
    zone->size = size + Vec3{3.0f, 1.0f, 3.0f};
    zone->center = center;
    zone->isTrigger = true;
    parked->addComponent<PickableCar>()->CarIndex = index;
    parked->addComponent<ProductSettle>();
    return parked;
}

// Common base of both drivable kinds. It has to run before the body and wheel visuals are
// attached, since they need the object as parent and buildBike fetches the VehicleController that
// is built here.
eng::GameObject* drivable(eng::World& w, const std::string& name, int index, const eng::CarSpec& setup) {
    auto* o = w.createObject(name);
    o->tag = "Player";
    eng::VehicleController::build(*o, setup);
    o->addComponent<TriggerHandler>()->OrignalCarindex = index;
    return o;
}

}  // namespace

PlayerCar buildBike(eng::World& w, const KindLook& look, int index, Vec3 parkedAt, float yaw) {
    eng::CarSpec setup = bikeSpec(look);
    auto* bike = drivable(w, "PlayerBike" + std::to_string(index) + " " + look.name, index, setup);
    bikeBody(w, bike, look, 0);
    auto* v = bike->getComponent<eng::VehicleController>();
    // Each visual starts below its mount by the suspension's rest length, where the wheel hangs
    // with the spring at rest. The anchors are handed to the controller in the order of
    // setup.wheels, so keep the two lists in step.
    for (auto& wheel : setup.wheels)
        v->wheelVisuals.push_back(bikeWheel(w, bike, wheel.position - Vec3{0, setup.suspensionRestLength, 0}));
    bike->setActive(false);

    // Captures copies, not references: the template outlives this call, and by then the caller's
    // look and the local setup may be gone. The world is a parameter for the same reason.
    auto parkedBuilder = [look, index, setup](eng::World& world) {
        // A parked bike stands on its side stand, its origin on the ground.
        auto* parked = parkedShell(world, "ParkedBike" + std::to_string(index) + " " + look.name, index,
                                   setup.chassisSize + Vec3{0.3f, 0.4f, 0}, {0, 0.7f, 0});
        bikeBody(world, parked, look, -0.15f);
        // There is no suspension here, so the height is the tyre's radius, 0.33, which makes the
        // tyres touch the ground at the origin.
        for (auto& wheel : setup.wheels) bikeWheel(world, parked, {0, 0.33f, wheel.position.z});
        return parked;
    };
    auto* parked = parkedBuilder(w);
    // Only this first copy is placed here. The builder itself sets no position, so whoever makes
    // another copy from the template has to place it.
    parked->transform().setPositionAndRotation(parkedAt, eng::Quat::euler(0, yaw, 0));
    std::string path = "PlayerBikes/Parked" + std::to_string(index);
    w.templates().add(path, parkedBuilder);
    return PlayerCar{bike, parked, path};
}

PlayerCar buildHelicopter(eng::World& w, const KindLook& look, int index, Vec3 parkedAt, float yaw) {
    eng::CarSpec setup = heliSpec(look);
    auto* heli = drivable(w, "PlayerHeli" + std::to_string(index) + " " + look.name, index, setup);
    // The spin component is added first because heliBody fills in its two rotor references while
    // it creates the rotors.
    heliBody(w, heli, look, setup.chassisSize, heli->addComponent<RotorSpin>());
    heli->setActive(false);

    auto parkedBuilder = [look, index, setup](eng::World& world) {
        auto* parked = parkedShell(world, "ParkedHeli" + std::to_string(index) + " " + look.name, index,
                                   setup.chassisSize, setup.chassisCenter);
        heliBody(world, parked, look, setup.chassisSize, nullptr);
        return parked;
    };
    auto* parked = parkedBuilder(w);
    parked->transform().setPositionAndRotation(parkedAt, eng::Quat::euler(0, yaw, 0));
    std::string path = "PlayerHelis/Parked" + std::to_string(index);
    w.templates().add(path, parkedBuilder);
    return PlayerCar{heli, parked, path};
}

}  // namespace gameplay_scene
