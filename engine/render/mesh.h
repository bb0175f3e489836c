#pragma once
// Meshes built at run time: vertex and index data on the CPU. The platform layer uploads a
// mesh again whenever its version changes, so code that fills a mesh each frame (a vision
// fan) calls markChanged() after editing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/vecmath.h"

namespace eng {

// An axis-aligned box given by its centre and half-sizes.
struct Bounds {
    Vec3 center{};
    Vec3 extents{};
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    static Bounds fromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
    void encapsulate(Vec3 p);
    void encapsulate(const Bounds& b);
    bool contains(Vec3 p) const;
    // The world bounds of this local box under an affine matrix.
    Bounds transformed(const Mat4& m) const;
};

struct Vertex {
    Vec3 position;
    Vec3 normal{0, 1, 0};
    Vec2 uv;
};

enum class MeshTopology { Triangles, Lines, LineStrip };

// A range of the index list drawn with its own material slot.
struct SubMesh {
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
};

class Mesh {
  public:
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    MeshTopology topology = MeshTopology::Triangles;
    bool doubleSided = false;  // drawn from both sides (flat fans)
    // Empty: the whole index list is one part, drawn with material slot 0. Otherwise part i is
    // drawn with material slot i (a car body, its windows, its lights).
    std::vector<SubMesh> subMeshes;

    int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
    SubMesh subMesh(int index) const;
    // Appends another mesh, moved by `placement`, as a new part; returns the part's index.
    int addPart(const Mesh& part, const Mat4& placement = Mat4::identity());
    // A mesh placed somewhere, for combine().
    struct Placed {
        const Mesh* mesh;
        Mat4 placement = Mat4::identity();
    };
    // One mesh whose part i is every mesh of parts[i] moved by its placement, drawn as one:
    // the static pieces of a model that share a material (a car's body and roof in the paint,
    // its bumpers and grille in the trim) become one part, so the model is one renderer with a
    // draw per material. Triangle meshes only; a mirroring placement keeps the faces outward.
    static std::shared_ptr<Mesh> combine(const std::vector<std::vector<Placed>>& parts);

    uint64_t version() const { return version_; }
    uint64_t id() const { return id_; }
    void markChanged();
    void clear();
    // Flat-shaded normals from the triangles (each face's normal on its corners).
    void recalculateNormals();
    Bounds bounds() const { return bounds_; }
    int triangleCount() const;

    // Builders. Sizes in world units; every mesh is centred on the origin, except the plane
    // (lies in XZ at y = 0) and the wedge (its floor at y = 0).
    static std::shared_ptr<Mesh> box(Vec3 size = {1, 1, 1});
    static std::shared_ptr<Mesh> cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    static std::shared_ptr<Mesh> sphere(float radius = 0.5f, int rings = 12, int segments = 24);
    static std::shared_ptr<Mesh> plane(float width = 10, float depth = 10, int divisions = 1);
    // A box whose top face is smaller than its bottom and may be shifted along Z: car bodies and
    // cabins with sloped screens. Bottom centred at y = -height/2 like the box.
    static std::shared_ptr<Mesh> taperedBox(Vec3 bottomSize, Vec2 topSize, float topShiftZ = 0);
    // A ramp: full height at +Z, rising from the floor at -Z.
    static std::shared_ptr<Mesh> wedge(Vec3 size = {1, 1, 1});
    // A flat fan in the XZ plane from the origin through the given edge points (game code fills
    // these each frame); an empty list gives an empty mesh.
    static std::shared_ptr<Mesh> fan(const std::vector<Vec3>& edge);
    static std::shared_ptr<Mesh> lineStrip(const std::vector<Vec3>& points);

    Mesh();

  private:
    uint64_t id_;
    uint64_t version_ = 1;
    Bounds bounds_;
};
using MeshRef = std::shared_ptr<Mesh>;

}  // namespace eng
