#pragma once
// What customisation needs of a car's look and of its vehicle controller, kept to the few
// calls it makes. The scene connects the real renderer materials, renderers and the vehicle
// controller through these, so the customisation logic runs the same headless and in the
// window.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/vecmath.h"

#include "engine/core/component.h"

// A material with named colour properties ("_Color", "_BaseColor", "_EmissionColor").
class PaintMaterial {
public:
    virtual ~PaintMaterial() = default;
    virtual void setColor(const std::string& property, eng::Color color) = 0;
    virtual eng::Color getColor(const std::string& property) const = 0;
};
using PaintMaterialRef = std::shared_ptr<PaintMaterial>;

// A renderer with its own material instances and axis-aligned world bounds.
class PaintRenderer {
public:
    virtual ~PaintRenderer() = default;
    virtual int materialCount() const = 0;
    virtual PaintMaterial* material(int index) = 0;  // null when out of range
};
using PaintRendererRef = std::shared_ptr<PaintRenderer>;

// The tyre-smoke side of a vehicle controller.
class SmokeTarget {
public:
    virtual ~SmokeTarget() = default;
    virtual void setSmokePreview(bool on) = 0;
    virtual void setTyreSmokeColor(int groundMaterial, eng::Color color) = 0;
};

// Renderer kinds that matter to the size of a car's visual bounds.
enum class RendererKind { Mesh, Trail, Particles };

struct RendererBounds {
    RendererKind kind = RendererKind::Mesh;
    eng::Vec3 min;
    eng::Vec3 max;
};

// A component that reports one renderer's kind and world bounds.
class BoundsSource : public eng::Component {
public:
    virtual RendererBounds worldBounds() const = 0;
};

// The renderers of an object and its active descendants.
std::vector<RendererBounds> collectRendererBounds(const eng::GameObject& root);

// Largest half-size of the union of the bounds, skipping trail and particle renderers; 0 when
// none remain.
float maxBoundsExtent(const std::vector<RendererBounds>& renderers);
