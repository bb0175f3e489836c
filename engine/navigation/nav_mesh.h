#pragma once
// Navigation mesh (Recast/Detour behind a private implementation): built from triangle
// geometry, answering path queries with the corner points of the shortest path.
#include <cstdint>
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
    float detailSampleDistance = 6;  // cells; 1 at the least
    float detailSampleMaxError = 1;  // cells
    // Monotone partitioning skips the distance field: a few times quicker to build, with
    // long thin polygons, which suit narrow walkways (pavements) well.
    bool monotonePartition = false;
};

// A point on the mesh together with the polygon it lies in, so an agent that moves a little
// every frame never has to search for its polygon again.
struct NavMeshLocation {
    Vec3 position{};
    uint64_t polygon = 0;  // 0: not on the mesh
    bool valid() const { return polygon != 0; }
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
    // The same from walkable surfaces and solid things standing on them (posts, trunks), which
    // are never walkable themselves and keep the agent's radius clear around them.
    bool build(const TriangleMesh& walkable, const TriangleMesh& blocked,
               const NavMeshBuildSettings& settings);
    bool isBuilt() const;
    int polygonCount() const;

    // The corners from `from` to `to` over all areas. True only for a complete path; an
    // unreachable target gives false with status Partial (corners to the nearest point)
    // and a point off the mesh gives false with status Invalid and no corners.
    bool calculatePath(Vec3 from, Vec3 to, NavMeshPath& path) const;
    // The nearest point on the mesh within `maxDistance`.
    bool samplePosition(Vec3 point, Vec3& onMesh, float maxDistance = 2.0f) const;
    // The mesh point nearest `point` within `maxDistance`, with its polygon.
    bool locate(Vec3 point, NavMeshLocation& out, float maxDistance = 2.0f) const;
    // Slides `at` toward `target` over the surface, stopping at the mesh's edges (the point
    // keeps the surface height). False when `at` is not on this mesh; it is left unchanged then.
    bool moveAlongSurface(NavMeshLocation& at, Vec3 target) const;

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
