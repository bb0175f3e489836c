/*
 * Lays out a square test city centred on the origin and returns raw pointers to its main objects.
 * The ground, buildings, ramp and pond are made inside one world.build call, which also adds a
 * traffic loop per block. Traffic cars are then spread over those loops, and the player car and
 * walker are added if asked for. Without visuals the same objects and colliders exist but no
 * meshes are made. The car and walker pointers stay null when their options are off.
 */
#include "scenes/sandbox_city.h"

#include <memory>

#include "engine/character/third_person_character.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"
#include "engine/render/renderers.h"
#include "engine/traffic/traffic.h"
#include "engine/vehicle/vehicle_controller.h"

namespace scenes {

using namespace eng;

namespace {

// Each call makes a new material, so code that wants several objects to share one keeps the
// result, as with the concrete and the tyres.
MaterialRef paint(const char* name, Color c) {
    auto m = std::make_shared<Material>(name);
    m->setColor(c);
    return m;
}

void show(GameObject* o, MeshRef mesh, MaterialRef material, Vec3 offset = {}) {
    GameObject* target = o;
    if (!(offset == Vec3{})) {
        target = o->world().createObject(o->name + "Mesh", o);
        target->transform().setLocalPosition(offset);
    }
    auto* r = target->addComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->setSharedMaterial(std::move(material));
}

}  // namespace

SandboxCity buildSandboxCity(World& world, const SandboxCityOptions& o) {
    SandboxCity city;
    // One block plus one street. The extra street in the size closes the far side, so streets
    // surround every block: with the defaults the pitch is 80 and the side 4 * 80 + 20 = 340 m.
    float pitch = o.blockSize + o.streetWidth;
    city.size = o.blocks * pitch + o.streetWidth;
    float half = city.size * 0.5f;
    auto& traffic = TrafficSystem::of(world);
    std::vector<int> loopStarts;

    world.build([&] {
        GameObject* ground = world.createObject("Ground");
        auto* mc = ground->addComponent<MeshCollider>();
        mc->mesh = std::make_shared<TriangleMesh>(TriangleMesh::quad(-half, -half, half, half, 0));
        mc->material = "asphalt";
        if (o.visuals)
            show(ground, Mesh::plane(city.size, city.size, 8), paint("Asphalt", {0.28f, 0.29f, 0.31f}));
        auto concrete = paint("Concrete", {0.72f, 0.70f, 0.66f});

        for (int i = 0; i < o.blocks; ++i)
            for (int j = 0; j < o.blocks; ++j) {
                // Centre of the block, counted from the ground's edge past the first street. By
                // default the centres run from -120 to 120, so the outer walls at 150 leave 20 m
                // to the edge at 170.
                float cx = -half + o.streetWidth + pitch * i + o.blockSize * 0.5f;
                float cz = -half + o.streetWidth + pitch * j + o.blockSize * 0.5f;
                // A repeatable spread of heights from 12 to 44 m without random numbers: i = 1, j
                // = 0 gives 7 % 5 = 2, so 28 m.
                float height = 12.0f + static_cast<float>((i * 7 + j * 13) % 5) * 8.0f;
                GameObject* b = world.createObject("Building");
                b->transform().setPosition({cx, height * 0.5f, cz});
                auto* box = b->addComponent<BoxCollider>();
                box->size = {o.blockSize, height, o.blockSize};
                if (o.visuals) show(b, Mesh::box(box->size), concrete);
                city.buildings.push_back(b);
                // One-way loop on the street ring round the block, 4 m out from its kerb.
                float r = o.blockSize * 0.5f + 4.0f;
                // All loops turn the same way, so neighbours run in opposite directions along the
                // street they share. With the defaults r is 34 and the centres are 80 m apart,
                // which leaves 12 m between the two lanes.
                auto ids = traffic.graph.addLoop(
                    {{cx - r, 0, cz - r}, {cx + r, 0, cz - r}, {cx + r, 0, cz + r}, {cx - r, 0, cz + r}}, 50);
                loopStarts.push_back(ids[0]);
            }

        // A ramp in the first street and a pond at the far corner.
        GameObject* ramp = world.createObject("Ramp");
        ramp->transform().setPosition({-half + o.streetWidth * 0.5f, 0.6f, 0});
        ramp->transform().setEulerAngles({-12, 0, 0});
        ramp->addComponent<BoxCollider>()->size = {8, 0.5f, 12};
        if (o.visuals) show(ramp, Mesh::box({8, 0.5f, 12}), paint("Ramp", {0.9f, 0.6f, 0.1f}));
        GameObject* water = world.createObject("Water");
        water->tag = "WaterFail";
        // The trigger spans y from -1.5 to 0.5, and the drawn surface, raised by 0.95, lies at
        // 0.45, just below its top.
        water->transform().setPosition({half - o.streetWidth * 0.5f, -0.5f, half - o.streetWidth * 0.5f});
        auto* wbox = water->addComponent<BoxCollider>();
        wbox->size = {o.streetWidth - 2, 2, o.streetWidth - 2};
        wbox->isTrigger = true;
        if (o.visuals) {
            auto pond = paint("Water", {0.15f, 0.35f, 0.7f, 0.85f});
            show(water, Mesh::plane(o.streetWidth - 2, o.streetWidth - 2), pond, {0, 0.95f, 0});
        }
    });

    // With no blocks there are no loops, and the emptiness test also keeps the modulo below from
    // dividing by zero.
    for (int k = 0; k < o.trafficCars && !loopStarts.empty(); ++k) {
        int loop = loopStarts[static_cast<size_t>(k) % loopStarts.size()];
        // Fills the first point of every loop before using the second: with 16 loops, car 16
        // returns to the first loop but starts one point further on. This relies on a loop's four
        // point ids being consecutive.
        TrafficCar* car = traffic.spawn(world, loop + (k / static_cast<int>(loopStarts.size())) % 4,
                                        static_cast<uint32_t>(k + 1));
        if (!car) continue;
        car->maxSpeed = 40.0f + static_cast<float>(k % 3) * 5.0f;
        if (o.visuals) {
            const Color colors[] = {
                {0.8f, 0.1f, 0.1f}, {0.1f, 0.3f, 0.8f}, {0.9f, 0.9f, 0.9f}, {0.1f, 0.6f, 0.2f}};
            show(&car->gameObject(), Mesh::box({1.8f, 1.5f, 4.2f}), paint("Traffic", colors[k % 4]),
                 {0, 0.75f, 0});
        }
    }
    // In the same street as the ramp and on its centre line, 20 m in from the edge; by default x
    // is -160 and z is -150.
    city.carStart = {-half + o.streetWidth * 0.5f, 0.3f, -half + 20};
    if (o.playerCar) {
        GameObject* carObj = world.createObject("PlayerCar");
        carObj->tag = "Player";
        carObj->transform().setPosition(city.carStart);
        city.car = VehicleController::build(*carObj, CarSpec{});
        if (o.visuals) {
            // Sizes come from the spec the built controller holds, so the drawn body and wheels
            // match it.
            const CarSpec& carSpec = city.car->carSpec;
            show(carObj, Mesh::box(carSpec.chassisSize), paint("CarBody", {0.95f, 0.75f, 0.05f}),
                 carSpec.chassisCenter);
            auto tyre = paint("Tyre", {0.08f, 0.08f, 0.08f});
            for (size_t w = 0; w < carSpec.wheels.size(); ++w) {
                GameObject* wheel = world.createObject("Wheel");
                GameObject* rim = world.createObject("Rim", wheel);
                // Turning the child rather than the wheel leaves the wheel object's own rotation
                // free.
                rim->transform().setLocalEulerAngles({0, 0, 90});  // the cylinder's axis along x
                show(rim, Mesh::cylinder(carSpec.wheelRadius, carSpec.wheelWidth, 16), tyre);
                city.car->wheelVisuals.emplace_back(wheel);
            }
        }
    }
    if (o.character) {
        GameObject* walker = world.createObject("OnFootController");
        walker->tag = "Player";
        walker->transform().setPosition(city.carStart + Vec3{3.5f, 0, 0});
        city.walker = ThirdPersonCharacter::build(*walker);
        if (o.visuals)
            show(walker, Mesh::cylinder(0.35f, 1.8f, 16), paint("Walker", {0.2f, 0.5f, 0.9f}), {0, 0.9f, 0});
    }
    return city;
}

}  // namespace scenes
