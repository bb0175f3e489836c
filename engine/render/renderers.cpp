/*
 * Manages the materials of renderers and computes the world bounds of meshes and lines. A material
 * slot stays shared until material() is asked for it; then the slot is replaced by a private
 * clone, and a flag per slot prevents cloning again.
 */
#include "engine/render/renderers.h"

#include <algorithm>

namespace eng {

void Renderer::setSharedMaterial(MaterialRef m) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(m));
    else
        sharedMaterials[0] = std::move(m);
    // The new material counts as shared again, so the next material(0) clones it instead of
    // handing out the shared object.
    if (!instanced_.empty()) instanced_[0] = false;
}

Material* Renderer::material(size_t index) {
    if (index >= sharedMaterials.size() || !sharedMaterials[index]) return nullptr;
    // Slots may have been added since the last call; their flags start as not yet cloned.
    if (instanced_.size() < sharedMaterials.size()) instanced_.resize(sharedMaterials.size(), false);
    if (!instanced_[index]) {
        sharedMaterials[index] = sharedMaterials[index]->clone();
        sharedMaterials[index]->name += " (Instance)";
        instanced_[index] = true;
    }
    // The slot keeps ownership, so replacing its material can leave this pointer dangling.
    return sharedMaterials[index].get();
}

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> out;
    // This clones every filled slot. Empty slots give null, which keeps positions aligned with
    // sharedMaterials.
    for (size_t i = 0; i < sharedMaterials.size(); ++i) out.push_back(material(i));
    return out;
}

Bounds MeshRenderer::bounds() const {
    if (!mesh) return {transform().position(), {}};
    return mesh->bounds().transformed(transform().localToWorld());
}

void LineRenderer::setPositionCount(int n) {
    positions_.resize(static_cast<size_t>(std::max(0, n)));
}

void LineRenderer::setPosition(int index, Vec3 p) {
    // Positions out of range are ignored, so setPositionCount must come first.
    if (index >= 0 && index < positionCount()) positions_[static_cast<size_t>(index)] = p;
}

Vec3 LineRenderer::getPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)] : Vec3{};
}

std::vector<Vec3> LineRenderer::worldPositions() const {
    if (useWorldSpace) return positions_;
    Mat4 m = transform().localToWorld();
    std::vector<Vec3> out;
    out.reserve(positions_.size());
    for (auto& p : positions_) out.push_back(m.transformPoint(p));
    return out;
}

Bounds LineRenderer::bounds() const {
    auto pts = worldPositions();
    if (pts.empty()) return {transform().position(), {}};
    Bounds b{pts[0], {}};
    for (auto& p : pts) b.encapsulate(p);
    // Half the wider end is added on every side: widths 0.2 and 0.4 with multiplier 1 add 0.2.
    float w = std::max(startWidth, endWidth) * widthMultiplier * 0.5f;
    b.extents += Vec3{w, w, w};
    return b;
}

}  // namespace eng
