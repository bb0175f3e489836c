/*
 * Creates materials and simple scene objects for the builders. The visible shapes go through
 * meshObject, and solidBox and arch build on it, while triggerBox makes a collider with no
 * renderer. Positions and yaw are local to the parent.
 */
#include "scenes/gameplay/scene_kit.h"

#include "engine/physics/collider.h"

namespace gameplay_scene {

eng::MaterialRef paint(const std::string& name, eng::Color color, eng::Color emission,
                       eng::ShaderKind shader) {
    auto m = std::make_shared<eng::Material>(name, shader);
    m->setColor("_Color", color);
    // Alpha does not count here: the default emission of {0, 0, 0, 1} leaves the emission colour
    // unset.
    if (emission.r > 0 || emission.g > 0 || emission.b > 0) m->setColor("_EmissionColor", emission);
    return m;
}

eng::GameObject* meshObject(eng::World& w, const std::string& name, eng::GameObject* parent,
                            eng::MeshRef mesh, eng::MaterialRef material, eng::Vec3 position,
                            float yawDegrees) {
    auto* o = w.createObject(name, parent);
    o->transform().setLocalPosition(position);
    if (yawDegrees != 0) o->transform().setLocalEulerAngles({0, yawDegrees, 0});
    auto* r = o->addComponent<eng::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->sharedMaterials = {std::move(material)};
    return o;
}

eng::GameObject* solidBox(eng::World& w, const std::string& name, eng::GameObject* parent, eng::Vec3 center,
                          eng::Vec3 size, eng::MaterialRef material, float yawDegrees) {
    auto* o = meshObject(w, name, parent, eng::Mesh::box(size), std::move(material), center, yawDegrees);
    // Mesh and collider share one object, so the yaw turns both and the collider needs no centre
    // offset.
    o->addComponent<eng::BoxCollider>()->size = size;
    return o;
}

eng::GameObject* triggerBox(eng::World& w, const std::string& name, eng::GameObject* parent, eng::Vec3 center,
                            eng::Vec3 size, const std::string& tag, float yawDegrees) {
    auto* o = w.createObject(name, parent);
    o->tag = tag;
    o->transform().setLocalPosition(center);
    if (yawDegrees != 0) o->transform().setLocalEulerAngles({0, yawDegrees, 0});
    auto* box = o->addComponent<eng::BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    return o;
}

eng::GameObject* arch(eng::World& w, const std::string& name, eng::GameObject* parent, eng::Vec3 position,
                      float yawDegrees, float width, eng::MaterialRef glow) {
    auto* root = w.createObject(name, parent);
    root->transform().setLocalPosition(position);
    root->transform().setLocalEulerAngles({0, yawDegrees, 0});
    float h = 5.5f;
    // The root is at road level, so the posts are raised by half their height, 2.75. For a width
    // of 14 they stand at x = -7 and 7.
    for (float side : {-1.0f, 1.0f})
        meshObject(w, "Post", root, eng::Mesh::cylinder(0.35f, h, 12), glow,
                   {side * width * 0.5f, h * 0.5f, 0});
    // The extra 0.7 is twice the post radius, so the bar ends flush with the outer sides of the
    // posts. None of these pieces has a collider; a caller that needs one adds it to the root.
    meshObject(w, "Bar", root, eng::Mesh::box({width + 0.7f, 0.7f, 0.7f}), glow, {0, h, 0});
    // A thin glowing line on the road under the arch.
    meshObject(w, "Line", root, eng::Mesh::box({width, 0.03f, 0.8f}), glow, {0, 0.03f, 0});
    return root;
}

// With two numbers the second is z, so [4, 7] and y = 0.5 give (4, 0.5, 7); with three or more, y
// is ignored. The array must hold at least two numbers.
eng::Vec3 vec3(const nlohmann::json& j, float y) {
    if (j.size() >= 3) return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    return {j[0].get<float>(), y, j[1].get<float>()};
}

void markStatic(eng::GameObject* root) {
    // Only renderers that exist now are marked, so call this once the whole subtree is built.
    for (auto* r : root->getComponentsInChildren<eng::MeshRenderer>(true)) r->isStatic = true;
}

}  // namespace gameplay_scene
