#include "scenes/gameplay/city_props.h"

#include <cmath>

#include "scenes/gameplay/scene_kit.h"

namespace gameplay_scene {

namespace {

using eng::Color;
using eng::Vec3;

// Meshes and materials shared by every copy, so each kind of prop is one instanced draw.
struct Kit {
    eng::MeshRef box = eng::Mesh::box();
    eng::MeshRef pole = eng::Mesh::cylinder(0.5f, 1, 8);
    eng::MeshRef crown = eng::Mesh::sphere(1, 5, 7);
    eng::MaterialRef metal = paint("LampPost", {0.22f, 0.24f, 0.27f, 1});
    // Lamps are off by day: a glowing head in daylight reads from afar as a bright dash, as if
    // the HUD had drawn one. The night scene lights them (gameplay_scene.cpp).
    eng::MaterialRef lamp = paint("LampHead", {0.66f, 0.64f, 0.58f, 1});
    eng::MaterialRef bark = paint("Trunk", {0.40f, 0.27f, 0.16f, 1});
    eng::MaterialRef leaves[3] = {paint("Leaves", {0.22f, 0.52f, 0.22f, 1}),
                                  paint("Leaves", {0.30f, 0.58f, 0.20f, 1}),
                                  paint("Leaves", {0.16f, 0.44f, 0.26f, 1})};
    eng::MaterialRef wood = paint("BenchWood", {0.62f, 0.40f, 0.22f, 1});
    eng::MaterialRef path = paint("ParkPath", {0.78f, 0.72f, 0.58f, 1});
    eng::MaterialRef zebra = [] {
        auto m = paint("Crossing", {1, 1, 1, 1});
        m->mainTexture = eng::Texture::stripes({0.16f, 0.16f, 0.18f, 1}, {0.93f, 0.93f, 0.9f, 1}, 1);
        return m;
    }();
};

eng::GameObject* part(eng::World& w, const char* name, eng::GameObject* parent, const eng::MeshRef& mesh,
                      const eng::MaterialRef& m, Vec3 at, Vec3 size, float yaw = 0) {
    auto* o = meshObject(w, name, parent, mesh, m, at, yaw);
    o->transform().setLocalScale(size);
    return o;
}

// A piece of a prop: a kit mesh scaled to `size` and put at `at` in the prop's space.
eng::Mesh::Placed piece(const eng::MeshRef& mesh, Vec3 at, Vec3 size) {
    return {mesh.get(), eng::Mat4::trs(at, {}, size)};
}

// The prop's pieces that never move as one renderer on its root, a part per material: a city of
// props is a few objects each, and every prop of a kind holds the same mesh, so the kind still
// draws as one instanced batch per material.
void pieces(eng::GameObject* root, std::vector<std::vector<eng::Mesh::Placed>> parts,
            std::vector<eng::MaterialRef> materials) {
    auto* r = root->addComponent<eng::MeshRenderer>();
    r->mesh = eng::Mesh::combine(parts);
    r->mesh->name = root->name;
    r->sharedMaterials = std::move(materials);
}

// A lamp on the pavement; `toRoad` is the unit direction from the post to the road.
eng::GameObject* lamp(eng::World& w, const Kit& k, eng::GameObject* parent, Vec3 at, Vec3 toRoad) {
    auto* root = w.createObject("StreetLamp", parent);
    root->transform().setLocalPosition(at);
    root->transform().setLocalEulerAngles({0, std::atan2(toRoad.x, toRoad.z) * eng::kRad2Deg, 0});
    // Post, arm and a dark housing over a thin glass: the head keeps the post's colour, lit
    // only underneath.
    pieces(root,
           {{piece(k.pole, {0, 2.6f, 0}, {0.18f, 5.2f, 0.18f}),
             piece(k.box, {0, 5.15f, 0.7f}, {0.1f, 0.1f, 1.5f}),
             piece(k.box, {0, 5.12f, 1.35f}, {0.4f, 0.1f, 0.66f})}},
           {k.metal});
    auto* head = part(w, "Lamp", root, k.box, k.lamp, {0, 5.04f, 1.35f}, {0.32f, 0.06f, 0.56f});
    head->getComponent<eng::MeshRenderer>()->castShadows = false;
    return head;
}

void tree(eng::World& w, const Kit& k, eng::GameObject* parent, Vec3 at, float h, int variant) {
    auto* root = w.createObject("StreetTree", parent);
    root->transform().setLocalPosition(at);
    root->transform().setLocalEulerAngles({0, variant * 47.0f, 0});
    float r = h * 0.3f;
    pieces(root,
           {{piece(k.pole, {0, h * 0.3f, 0}, {0.28f, h * 0.6f, 0.28f})},
            {piece(k.crown, {0, h * 0.68f, 0}, {r, r * 1.15f, r})},
            {piece(k.crown, {r * 0.35f, h * 0.88f, -r * 0.2f}, {r * 0.65f, r * 0.7f, r * 0.65f})}},
           {k.bark, k.leaves[variant % 3], k.leaves[(variant + 1) % 3]});
}

void bench(eng::World& w, const Kit& k, eng::GameObject* parent, Vec3 at, float yaw) {
    auto* root = w.createObject("Bench", parent);
    root->transform().setLocalPosition(at);
    root->transform().setLocalEulerAngles({0, yaw, 0});
    pieces(root,
           {{piece(k.box, {0, 0.45f, 0}, {1.8f, 0.08f, 0.5f}),
             piece(k.box, {0, 0.8f, -0.22f}, {1.8f, 0.4f, 0.06f})},
            {piece(k.box, {-0.75f, 0.22f, 0}, {0.08f, 0.45f, 0.45f}),
             piece(k.box, {0.75f, 0.22f, 0}, {0.08f, 0.45f, 0.45f})}},
           {k.wood, k.metal});
}

}  // namespace

StreetDressing dressStreets(eng::World& w, const City& c, const nlohmann::json& data) {
    Kit k;
    StreetDressing out;
    out.root = w.createObject("StreetDressing", c.root);
    out.lampGlow = k.lamp;
    const float half = c.roadWidth * 0.5f;
    const float pavement = data.value("pavement", 3.0f);

    // Zebra crossings on every road leaving an intersection.
    for (int i = 0; i < c.nodes; ++i)
        for (int j = 0; j < c.nodes; ++j) {
            Vec3 n = gridNode(c, static_cast<float>(i), static_cast<float>(j));
            struct Arm {
                int di, dj;
            } arms[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (auto a : arms) {
                int ni = i + a.di, nj = j + a.dj;
                if (ni < 0 || nj < 0 || ni >= c.nodes || nj >= c.nodes) continue;
                Vec3 dir{static_cast<float>(a.di), 0, static_cast<float>(a.dj)};
                Vec3 at = n + dir * (half + pavement + 2.0f);
                auto* z = part(w, "Crossing", out.root, k.box, k.zebra, {at.x, 0.064f, at.z},
                               {c.roadWidth * 0.85f, 0.02f, 3.2f}, a.di != 0 ? 90.0f : 0.0f);
                z->getComponent<eng::MeshRenderer>()->castShadows = false;
                out.crossingAreas.push_back(
                    {at, a.di != 0 ? Vec3{3.2f, 0, c.roadWidth} : Vec3{c.roadWidth, 0, 3.2f}});
                ++out.crossings;
            }
        }
    k.zebra->mainTextureScale = {6, 1};

    // Lamps and trees along both pavements of every street segment, lamps and trees taking
    // turns; `along` runs the street's length, `side` picks the pavement.
    int variant = 0;
    for (int line = 0; line < c.nodes; ++line) {
        float at = c.origin + c.spacing * static_cast<float>(line);
        for (int seg = 0; seg + 1 < c.nodes; ++seg) {
            float a0 = c.origin + c.spacing * static_cast<float>(seg);
            for (int slot = 0; slot < 3; ++slot) {
                float along = a0 + c.spacing * (0.25f + 0.25f * static_cast<float>(slot));
                for (int side : {-1, 1}) {
                    float off = static_cast<float>(side) * (half + pavement - 0.6f);
                    bool isLamp = (slot + (side > 0 ? 1 : 0)) % 2 == 0;
                    for (bool alongZ : {true, false}) {
                        Vec3 p = alongZ ? Vec3{at + off, 0, along} : Vec3{along, 0, at + off};
                        Vec3 toRoad = alongZ ? Vec3{static_cast<float>(-side), 0, 0}
                                             : Vec3{0, 0, static_cast<float>(-side)};
                        if (isLamp) {
                            lamp(w, k, out.root, p, toRoad);
                            out.posts.push_back(p);
                            ++out.lamps;
                        } else {
                            tree(w, k, out.root, p - toRoad * 0.2f, 5.0f + static_cast<float>(variant % 3),
                                 variant);
                            out.posts.push_back(p - toRoad * 0.2f);
                            ++variant;
                            ++out.trees;
                        }
                    }
                }
            }
        }
    }

    // The park: a cross of paths with benches along them.
    for (const auto& b : data.value("parkBlocks", nlohmann::json::array())) {
        Vec3 centre = gridNode(c, b[0].get<float>() + 0.5f, b[1].get<float>() + 0.5f);
        float inner = c.spacing - c.roadWidth - 2 * pavement;
        for (float yaw : {0.0f, 90.0f})
            part(w, "ParkPath", out.root, k.box, k.path, {centre.x, 0.03f, centre.z}, {3.2f, 0.04f, inner},
                 yaw);
        for (float d : {-18.0f, -9.0f, 9.0f, 18.0f}) {
            bench(w, k, out.root, centre + Vec3{2.6f, 0, d}, -90);
            bench(w, k, out.root, centre + Vec3{d, 0, -2.6f}, 0);
            out.benches += 2;
        }
    }
    // Small things on their own layer, which the gameplay cameras stop drawing sooner.
    std::vector<eng::GameObject*> stack{out.root};
    while (!stack.empty()) {
        eng::GameObject* o = stack.back();
        stack.pop_back();
        o->layer = kPropsLayer;
        for (eng::GameObject* child : o->children()) stack.push_back(child);
    }
    markStatic(out.root);
    return out;
}

}  // namespace gameplay_scene
