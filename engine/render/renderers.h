#pragma once
// Renderer components: a mesh with its materials, and a line through points.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace eng {

class Renderer : public Component {
  public:
    // Shared materials: changing one changes every renderer that uses it.
    std::vector<MaterialRef> sharedMaterials;
    bool castShadows = true;
    // Never moves (street furniture, buildings): the renderer keeps the world placement it had
    // when first drawn instead of working it out again every frame. Moving it later is not seen.
    bool isStatic = false;

    Material* sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0].get(); }
    void setSharedMaterial(MaterialRef m);
    // This renderer's own copy of material slot `index`, made on first use (later changes
    // touch only this renderer). Null when the slot does not exist.
    Material* material(size_t index = 0);
    // Every slot as this renderer's own copy.
    std::vector<Material*> materials();
    // Axis-aligned bounds in world space.
    virtual Bounds bounds() const = 0;

  private:
    std::vector<bool> instanced_;
};

class MeshRenderer : public Renderer {
  public:
    MeshRef mesh;
    Bounds bounds() const override;
};

enum class LineTextureMode { Stretch, Tile };

class LineRenderer : public Renderer {
  public:
    bool useWorldSpace = true;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    LineTextureMode textureMode = LineTextureMode::Tile;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void setPositionCount(int n);
    void setPosition(int index, Vec3 p);
    Vec3 getPosition(int index) const;
    void setPositions(const std::vector<Vec3>& points) { positions_ = points; }
    const std::vector<Vec3>& positions() const { return positions_; }
    // The points in world space (local points go through the object's transform).
    std::vector<Vec3> worldPositions() const;
    Bounds bounds() const override;

  private:
    std::vector<Vec3> positions_;
};

}  // namespace eng
