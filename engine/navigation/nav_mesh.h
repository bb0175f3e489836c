#pragma once
// Navigation mesh (Recast/Detour behind a private implementation): built from triangle
// geometry, answering path queries with the corner points of the shortest path.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/system.h"
#include "engine/core/vecmath.h"
#include "engine/physics/triangle_mesh.h"

namespace eng {

class World;

struct NavMeshBuildSettings {
    float cellSize = 0.3f;    // horizontal resolution, m
    float cellHeight = 0.2f;  // vertical resolution, m
    float agentHeight = 2.0f;
    float agentRadius = 0.5f;
    float agentMaxClimb = 0.4f;   // kerbs and steps
    float agentMaxSlope = 45.0f;  // degrees
    float regionMinSize = 8;      // cells (side of a square)
    float regionMergeSize = 20;
    float edgeMaxLength = 12;  // m
    float edgeMaxError = 1.3f;
    float detailSampleDistance = 6;  // cells
    float detailSampleMaxError = 1;  // cells
};

struct NavMeshPath {
    enum class Status { Complete, Partial, Invalid };
    Status status = Status::Invalid;
    std::vector<Vec3> corners;
    void clear() {
        status = Status::Invalid;
        corners.clear();
    }
};

class NavMesh {
  public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Builds from walkable ground and obstacles; false (with a log line) when nothing walkable.
    bool build(const TriangleMesh& geometry, const NavMeshBuildSettings& settings = {});
    bool isBuilt() const;
    int polygonCount() const;

    // The corners from `from` to `to` over all areas. True only for a complete path; an
    // unreachable target gives false with status Partial (corners to the nearest point)
    // and a point off the mesh gives false with status Invalid and no corners.
    bool calculatePath(Vec3 from, Vec3 to, NavMeshPath& path) const;
    // The nearest point on the mesh within `maxDistance`.
    bool samplePosition(Vec3 point, Vec3& onMesh, float maxDistance = 2.0f) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The scene's navigation mesh, kept with the World.
class NavigationSystem : public WorldSystem {
  public:
    static NavigationSystem& of(World& world);

    // Builds from every static, solid collider of the active objects (ground and buildings).
    bool buildFromScene(World& world, const NavMeshBuildSettings& settings = {});
    bool build(const TriangleMesh& geometry, const NavMeshBuildSettings& settings = {});
    NavMesh* navMesh() const { return mesh_.get(); }
    void beforeSceneUnload(World&) override { mesh_.reset(); }

  private:
    std::shared_ptr<NavMesh> mesh_;
};

// Collects the triangles of the static solid colliders of a World.
TriangleMesh collectStaticGeometry(World& world);

namespace Navigation {
// Path query on the World's navigation mesh; false when there is none or no full path.
bool calculatePath(World& world, Vec3 from, Vec3 to, NavMeshPath& path);
}  // namespace Navigation

}  // namespace eng
