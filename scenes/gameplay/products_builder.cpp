/*
 * Pairs the "Props/..." template paths with functions that build them, and fills a 40-slot table
 * that mixes those paths with vehicle templates. The two public functions meet only through the
 * path strings, so a path renamed in one must be renamed in the other. Ramps, containers and
 * barriers get a collider without a Rigidbody and stand still; cones, crates and barrels get both
 * and can be pushed.
 */
#include "scenes/gameplay/products_builder.h"

#include <cmath>
#include <memory>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/triangle_mesh.h"
#include "game/phone/ProductSettle.h"
#include "scenes/gameplay/scene_kit.h"

namespace gameplay_scene {

using eng::Color;
using eng::Vec3;

namespace {

// A wedge whose low edge faces +z (the ramp is turned to face the player), with a matching
// static mesh collider on the same object.
eng::GameObject* buildRamp(eng::World& w, const std::string& name, Vec3 size, Color color) {
    auto mesh = eng::Mesh::wedge(size);
    // Negating both x and z is a half turn about the y axis, not a mirror, so the triangles keep
    // their winding and the indices stay valid. The normals need the same turn or the lighting
    // would come from the wrong side.
    for (auto& v : mesh->vertices) {
        v.position = {-v.position.x, v.position.y, -v.position.z};
        v.normal = {-v.normal.x, v.normal.y, -v.normal.z};
    }
    mesh->markChanged();
    auto shape = std::make_shared<eng::TriangleMesh>();
    // Copied after the turn, so the collision slope matches the visible one. It is a separate
    // copy: later edits to the mesh would not reach the collider.
    for (auto& v : mesh->vertices) shape->vertices.push_back(v.position);
    shape->indices = mesh->indices;
    auto* root = meshObject(w, name, nullptr, mesh, paint(name + "Paint", color));
    root->addComponent<eng::MeshCollider>()->mesh = shape;
    // Chevrons on the slope show which way to drive up.
    auto stripe = paint("RampStripe", {1, 0.85f, 0.1f, 1}, {0.6f, 0.5f, 0.05f, 1});
    for (int i = 0; i < 3; ++i) {
        // The stripes sit at a quarter, half and three quarters of the climb. For the 1.6 m high,
        // 9 m long ramp, t = 0.25 gives z = 2.25 and a slope height of 0.4; the added 0.03 lifts
        // the stripe off the surface.
        float t = 0.25f + 0.25f * static_cast<float>(i);
        float z = size.z * (0.5f - t);
        meshObject(w, "Stripe", root, eng::Mesh::box({size.x * 0.8f, 0.04f, 0.35f}), stripe,
                   {0, size.y * t + 0.03f, z})
            ->transform()
            .setLocalEulerAngles({-std::atan2(size.y, size.z) * eng::kRad2Deg, 0, 0});
    }
    root->addComponent<ProductSettle>();
    return root;
}

eng::GameObject* staticBox(eng::World& w, const std::string& name, Vec3 size, Color color) {
    // The origin stays at the floor; the box and its collider stand on it.
    auto* root = w.createObject(name);
    meshObject(w, "Body", root, eng::Mesh::box(size), paint(name + "Paint", color), {0, size.y * 0.5f, 0});
    // The collider sits on the root, which the offset of "Body" does not move, so it needs the
    // same half-height centre: 1.3 for a 2.6 m container.
    auto* box = root->addComponent<eng::BoxCollider>();
    box->size = size;
    box->center = {0, size.y * 0.5f, 0};
    root->addComponent<ProductSettle>();
    return root;
}

// A loose object that cars knock about.
eng::GameObject* looseThing(eng::World& w, const std::string& name, eng::MeshRef mesh, Vec3 box, float mass,
                            Color color) {
    auto* root = w.createObject(name);
    meshObject(w, "Body", root, std::move(mesh), paint(name + "Paint", color));
    // Unlike staticBox, neither the mesh nor the collider is raised, so the origin is the middle
    // of the object and whoever places it must lift it by half its height.
    root->addComponent<eng::BoxCollider>()->size = box;
    root->addComponent<eng::Rigidbody>()->setMass(mass);
    return root;
}

eng::GameObject* buildCone(eng::World& w) {
    auto* root = looseThing(w, "Cone", eng::Mesh::cylinder(0.22f, 0.75f, 10), {0.44f, 0.75f, 0.44f}, 4,
                            {1, 0.45f, 0.05f, 1});
    // One centimetre wider in radius than the cone body, so the band shows around it. It has no
    // collider of its own.
    meshObject(w, "Band", root, eng::Mesh::cylinder(0.23f, 0.12f, 10),
               paint("ConeBand", {0.95f, 0.95f, 0.95f, 1}), {0, 0.1f, 0});
    return root;
}

}  // namespace

void registerPropTemplates(eng::World& w) {
    auto& t = w.templates();
    t.add("Props/Ramp", [](eng::World& world) {
        return buildRamp(world, "Ramp", {5, 1.6f, 9}, {0.3f, 0.32f, 0.36f, 1});
    });
    t.add("Props/BigRamp", [](eng::World& world) {
        return buildRamp(world, "BigRamp", {6, 2.8f, 14}, {0.55f, 0.2f, 0.15f, 1});
    });
    t.add("Props/Cone", [](eng::World& world) { return buildCone(world); });
    t.add("Props/ConeRow", [](eng::World& world) {
        auto* row = world.createObject("ConeRow");
        for (int i = -2; i <= 2; ++i) {
            auto* cone = buildCone(world);
            // Each cone keeps its own Rigidbody, so a car can scatter them one by one. The row
            // spans x = -3.2 to 3.2, and 0.4 is just over half the 0.75 m cone height, which
            // leaves the bases slightly above the floor.
            cone->transform().setParent(&row->transform(), false);
            cone->transform().setLocalPosition({1.6f * static_cast<float>(i), 0.4f, 0});
        }
        return row;
    });
    t.add("Props/Container", [](eng::World& world) {
        return staticBox(world, "Container", {2.5f, 2.6f, 6.1f}, {0.1f, 0.35f, 0.7f, 1});
    });
    t.add("Props/RedContainer", [](eng::World& world) {
        return staticBox(world, "RedContainer", {2.5f, 2.6f, 6.1f}, {0.7f, 0.15f, 0.1f, 1});
    });
    t.add("Props/Barrier", [](eng::World& world) {
        return staticBox(world, "Barrier", {3, 0.9f, 0.6f}, {0.75f, 0.75f, 0.72f, 1});
    });
    t.add("Props/Crate", [](eng::World& world) {
        return looseThing(world, "Crate", eng::Mesh::box({1, 1, 1}), {1, 1, 1}, 30, {0.6f, 0.42f, 0.2f, 1});
    });
    t.add("Props/Barrel", [](eng::World& world) {
        return looseThing(world, "Barrel", eng::Mesh::cylinder(0.35f, 1, 12), {0.7f, 1, 0.7f}, 25,
                          {0.15f, 0.45f, 0.2f, 1});
    });
}

std::vector<std::string> phoneProducts(const std::vector<PlayerCar>& vehicles, int cars,
                                       const std::vector<int>& airVehicles, const std::vector<int>& bikes) {
    // The order matters: slots 25 and 34 to 39 pick entries by fixed index, so reordering this
    // list changes what they hold.
    static const char* kProps[] = {"Props/Ramp",    "Props/Cone",    "Props/Container",
                                   "Props/Barrier", "Props/ConeRow", "Props/Crate",
                                   "Props/Barrel",  "Props/BigRamp", "Props/RedContainer"};
    constexpr int kPropCount = sizeof(kProps) / sizeof(kProps[0]);
    std::vector<std::string> out(40);
    // An index outside the vehicle list gives an empty path instead of reading past the end.
    auto templateOf = [&](int k) {
        return k >= 0 && k < static_cast<int>(vehicles.size()) ? vehicles[k].DummyTemplate : std::string();
    };
    // 0..24: every player car first (the dial codes reach them), then props.
    int prop = 0;
    // The prop counter advances only on slots without a car. With 20 cars, slots 20 to 24 become
    // ramp, cone, container, barrier and cone row.
    for (int slot = 0; slot < 25; ++slot)
        out[slot] = slot < cars ? templateOf(slot) : kProps[prop++ % kPropCount];
    // 25 and 34..35: air vehicles; 26..33 the props once more; 36..39: the bikes.
    out[25] = airVehicles.empty() ? kProps[0] : templateOf(airVehicles[0]);
    // Eight slots take the first eight props; the ninth, the red container, has slot 35 whatever
    // vehicles there are.
    for (int slot = 26; slot <= 33; ++slot) out[slot] = kProps[(slot - 26) % kPropCount];
    out[34] = airVehicles.size() > 1 ? templateOf(airVehicles[1]) : kProps[7];
    out[35] = kProps[8];
    // Fewer than four bikes repeat in turn: three bikes fill the slots as 0, 1, 2, 0. Without
    // bikes all four hold a cone, and the modulo by zero is never reached.
    for (int i = 0; i < 4; ++i)
        out[36 + i] = bikes.empty() ? kProps[1] : templateOf(bikes[static_cast<size_t>(i) % bikes.size()]);
    return out;
}

}  // namespace gameplay_scene
