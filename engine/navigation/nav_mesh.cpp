// Recast builds the polygon mesh, Detour answers the queries.
#include "engine/navigation/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"

namespace eng {

namespace {

// Limits both the polygons of a path and its corners. A route through more polygons is cut off
// before its end and reported as partial.
constexpr int kMaxPolys = 4096;
// Detour's filter accepts a polygon only if it shares a flag with the include mask, so polygons
// left at 0 are closed to queries.
constexpr unsigned short kWalkFlag = 1;

// Owns Recast's intermediate results, so each early return in build frees them. The free functions
// accept null, which covers stages not reached.
struct RecastScratch {
    rcHeightfield* hf = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* cset = nullptr;
    rcPolyMesh* pmesh = nullptr;
    rcPolyMeshDetail* dmesh = nullptr;
    ~RecastScratch() {
        rcFreeHeightField(hf);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

}  // namespace

// Holds the Detour objects. mesh and query are either both set, after a successful build, or both
// null.
struct NavMesh::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    // Half sizes of the box in which calculatePath looks for the mesh around its end points; build
    // replaces them to suit the agent.
    float extents[3] = {2, 4, 2};
    int polys = 0;
    ~Impl() { reset(); }
    // The query refers to the mesh, so it goes first. Clearing the pointers makes a second call
    // harmless.
    void reset() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        query = nullptr;
        mesh = nullptr;
        polys = 0;
    }
};

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {
    // Every flag bit is included and none excluded, so a single set flag is enough for a polygon
    // to be used.
    impl_->filter.setIncludeFlags(0xffff);
    impl_->filter.setExcludeFlags(0);
}
NavMesh::~NavMesh() = default;

// The query is the last thing build creates, and a failure there resets everything, so its
// presence means the mesh can be used.
bool NavMesh::isBuilt() const {
    return impl_->query != nullptr;
}
int NavMesh::polygonCount() const {
    return impl_->polys;
}

bool NavMesh::build(const TriangleMesh& geo, const NavMeshBuildSettings& s) {
    return build(geo, TriangleMesh{}, s);
}

// Takes the triangles through Recast's stages (height field, regions, contours, polygons, detail
// heights) and packs the result into a single Detour tile. Blocked triangles take up space but are
// never marked walkable by their slope. Recast's axes apply: y is up.
bool NavMesh::build(const TriangleMesh& walkable, const TriangleMesh& blocked,
                    const NavMeshBuildSettings& s) {
    // The old mesh goes first, so a failed build leaves no mesh rather than an outdated one.
    impl_->reset();
    if (walkable.empty()) {
        Log::warning("Navigation mesh: no geometry to build from");
        return false;
    }
    // One triangle list; the blocked part after the walkable one.
    TriangleMesh geo = walkable;
    if (!blocked.empty()) geo.append(blocked);
    // Recast reads plain arrays, so this relies on Vec3 being three packed floats and on the
    // indices having the size of an int.
    const float* verts = &geo.vertices[0].x;
    int nv = static_cast<int>(geo.vertices.size());
    const int* tris = reinterpret_cast<const int*>(geo.indices.data());
    int nt = static_cast<int>(geo.triangleCount());
    const int walkableTris = static_cast<int>(walkable.triangleCount());

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the agent never gets less room or
    // higher steps than asked. With 0.25 high cells, a height of 1.7 is 6.8 and becomes 7 cells,
    // while a climb of 0.4 is 1.6 and becomes 1.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = s.edgeMaxError;
    // The settings give the side of a square in cells, Recast wants its area: a size of 8 becomes
    // 64 cells.
    cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
    cfg.maxVertsPerPoly = 6;
    // Recast's "no sampling" (0) crashes building the detail mesh: a small value samples at
    // every cell instead, which is what a tiny distance asks for anyway.
    cfg.detailSampleDist = cfg.cs * std::max(1.0f, s.detailSampleDistance);
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
    rcCalcBounds(verts, nv, cfg.bmin, cfg.bmax);
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // The grid size is rounded, so geometry narrower than half a cell in x or z ends up with no
    // cells at all.
    if (cfg.width < 1 || cfg.height < 1) {
        Log::warning("Navigation mesh: nothing walkable in the geometry");
        return false;
    }

    // False turns off Recast's own logging and timers; failures are reported through Log below.
    rcContext ctx(false);
    RecastScratch r;
    r.hf = rcAllocHeightfield();
    if (!r.hf ||
        !rcCreateHeightfield(&ctx, *r.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        Log::error("Navigation mesh: could not create the height field");
        return false;
    }
    std::vector<unsigned char> areas(nt, 0);
    // Only the first walkableTris triangles are tested for slope. With 100 walkable and 20 blocked
    // ones, entries 100 to 119 keep area 0, yet all 120 are rasterized, so the blocked ones cut
    // holes in the floor.
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, tris, walkableTris, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nv, tris, areas.data(), nt, *r.hf, cfg.walkableClimb)) {
        Log::error("Navigation mesh: rasterizing failed");
        return false;
    }
    // First, low obstacles within the climb of a walkable floor become walkable, so steps and
    // kerbs can be crossed. The next two filters then take away spans at ledges and those without
    // enough headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *r.hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *r.hf);
    r.chf = rcAllocCompactHeightfield();
    // Each stage reads the one before, so the chain stops at the first failure. Eroding by the
    // radius keeps the agent's centre far enough from walls that a path may run along the mesh
    // edge. The distance field is needed only by the non-monotone partition.
    bool ok =
        r.chf && rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.hf, *r.chf) &&
        rcErodeWalkableArea(&ctx, cfg.walkableRadius, *r.chf) &&
        (s.monotonePartition ? rcBuildRegionsMonotone(&ctx, *r.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)
                             : rcBuildDistanceField(&ctx, *r.chf) &&
                                   rcBuildRegions(&ctx, *r.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea));
    // The compact field replaces this one, so its memory is returned early. The pointer must be
    // cleared or the destructor would free it again.
    rcFreeHeightField(r.hf);
    r.hf = nullptr;
    // From here a failure leaves the later pointers null and falls through to the one check below.
    r.cset = ok ? rcAllocContourSet() : nullptr;
    ok = ok && r.cset && rcBuildContours(&ctx, *r.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.cset);
    r.pmesh = ok ? rcAllocPolyMesh() : nullptr;
    ok = ok && r.pmesh && rcBuildPolyMesh(&ctx, *r.cset, cfg.maxVertsPerPoly, *r.pmesh);
    r.dmesh = ok ? rcAllocPolyMeshDetail() : nullptr;
    ok = ok && r.dmesh &&
         rcBuildPolyMeshDetail(&ctx, *r.pmesh, *r.chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *r.dmesh);
    if (!ok) {
        Log::error("Navigation mesh: building the polygons failed");
        return false;
    }
    if (r.pmesh->npolys == 0) {
        Log::warning("Navigation mesh: nothing walkable in the geometry");
        return false;
    }
    // Recast leaves the polygon flags at 0, which the filter refuses. Without this loop the mesh
    // would build but no query would find anything.
    for (int i = 0; i < r.pmesh->npolys; ++i)
        r.pmesh->flags[i] = r.pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    // The parameters only point into the Recast results. dtCreateNavMeshData copies them into its
    // own buffer, so the scratch data may go when build returns.
    dtNavMeshCreateParams p{};
    p.verts = r.pmesh->verts;
    p.vertCount = r.pmesh->nverts;
    p.polys = r.pmesh->polys;
    p.polyAreas = r.pmesh->areas;
    p.polyFlags = r.pmesh->flags;
    p.polyCount = r.pmesh->npolys;
    p.nvp = r.pmesh->nvp;
    p.detailMeshes = r.dmesh->meshes;
    p.detailVerts = r.dmesh->verts;
    p.detailVertsCount = r.dmesh->nverts;
    p.detailTris = r.dmesh->tris;
    p.detailTriCount = r.dmesh->ntris;
    // These three are in world units, unlike the cell counts in cfg.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    rcVcopy(p.bmin, r.pmesh->bmin);
    rcVcopy(p.bmax, r.pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    // The tree over the polygon bounds speeds up the nearest polygon searches.
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) {
        Log::error("Navigation mesh: too many vertices or polygons for one tile");
        return false;
    }
    impl_->mesh = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA the mesh owns the buffer once init succeeds. Until then it belongs to
    // this function, which is why the failure branch frees it.
    if (!impl_->mesh || dtStatusFailed(impl_->mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        impl_->reset();
        Log::error("Navigation mesh: could not initialise it");
        return false;
    }
    impl_->query = dtAllocNavMeshQuery();
    // 65535 search nodes is the most that Detour's 16-bit node indices allow.
    if (!impl_->query || dtStatusFailed(impl_->query->init(impl_->mesh, 65535))) {
        impl_->reset();
        Log::error("Navigation mesh: could not initialise the query");
        return false;
    }
    impl_->polys = r.pmesh->npolys;
    // An agent 2 high with radius 0.5 and climb 0.4 gets half sizes of max(2, 2) = 2 sideways and
    // 2 * 2 = 4 up and down.
    float climb = std::max(s.agentMaxClimb, s.agentHeight);
    impl_->extents[0] = impl_->extents[2] = std::max(2.0f, s.agentRadius * 4);
    impl_->extents[1] = climb * 2;
    return true;
}

// The search covers a box, whose corners lie sqrt(3), about 1.7321, times farther away than its
// faces: for a maxDistance of 2, points up to 3.4642 away pass. onMesh is written as soon as a
// polygon is found, even when the distance then gives false.
bool NavMesh::samplePosition(Vec3 point, Vec3& onMesh, float maxDistance) const {
    NavMeshLocation at;
    if (!locate(point, at, maxDistance)) return false;
    onMesh = at.position;
    return distance(onMesh, point) <= maxDistance * 1.7321f;
}

bool NavMesh::locate(Vec3 point, NavMeshLocation& out, float maxDistance) const {
    if (!impl_->query) return false;
    float ext[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    // Finding nothing in the box is not an error to Detour; it shows only as a reference of 0.
    if (dtStatusFailed(impl_->query->findNearestPoly(&point.x, ext, &impl_->filter, &ref, nearest)) || !ref)
        return false;
    out.position = {nearest[0], nearest[1], nearest[2]};
    out.polygon = ref;
    return true;
}

// Slides the location towards the target and stops at the mesh's borders. The location must come
// from this mesh, and on false it is left unchanged.
bool NavMesh::moveAlongSurface(NavMeshLocation& at, Vec3 target) const {
    auto& m = *impl_;
    if (!m.query || !at.polygon || !m.mesh->isValidPolyRef(static_cast<dtPolyRef>(at.polygon))) return false;
    constexpr int kMaxVisited = 16;
    dtPolyRef visited[kMaxVisited];
    int count = 0;
    float result[3];
    if (dtStatusFailed(m.query->moveAlongSurface(static_cast<dtPolyRef>(at.polygon), &at.position.x,
                                                 &target.x, &m.filter, result, visited, &count,
                                                 kMaxVisited)) ||
        count == 0)
        return false;
    // The polygons come in the order they were crossed, so the last one holds the new position.
    dtPolyRef ref = visited[count - 1];
    // Detour does not put the moved point onto the surface, so its height is read from the detail
    // mesh. If that fails, the height from the move stays.
    float h = result[1];
    if (dtStatusSucceed(m.query->getPolyHeight(ref, result, &h))) result[1] = h;
    at.position = {result[0], result[1], result[2]};
    at.polygon = ref;
    return true;
}

// Snaps both ends to the mesh, finds the chain of polygons between them and pulls it straight into
// corners. False does not mean an empty path: a partial route is filled in too, with its status
// saying so.
bool NavMesh::calculatePath(Vec3 from, Vec3 to, NavMeshPath& path) const {
    path.clear();
    auto& m = *impl_;
    if (!m.query) return false;
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    m.query->findNearestPoly(&from.x, m.extents, &m.filter, &startRef, start);
    m.query->findNearestPoly(&to.x, m.extents, &m.filter, &endRef, end);
    if (!startRef || !endRef) return false;
    dtPolyRef polys[kMaxPolys];
    int npolys = 0;
    m.query->findPath(startRef, endRef, start, end, &m.filter, polys, &npolys, kMaxPolys);
    if (npolys == 0) return false;
    // When the end cannot be reached, Detour returns the way to the nearest polygon it found, so
    // comparing the last polygon tells whether the path is complete.
    bool complete = polys[npolys - 1] == endRef;
    float target[3] = {end[0], end[1], end[2]};
    // The end lies outside a partial chain, so the path aims for the point of its last polygon
    // closest to that end.
    if (!complete) m.query->closestPointOnPoly(polys[npolys - 1], end, target, nullptr);
    std::vector<float> straight(kMaxPolys * 3);
    int count = 0;
    // Keeps only the start, the turning points and the target, three floats each.
    m.query->findStraightPath(start, target, polys, npolys, straight.data(), nullptr, nullptr, &count,
                              kMaxPolys);
    for (int i = 0; i < count; ++i)
        path.corners.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
    path.status = complete ? NavMeshPath::Status::Complete : NavMeshPath::Status::Partial;
    return complete && !path.corners.empty();
}

// ---------------------------------------------------------------- the World's mesh

NavigationSystem& NavigationSystem::of(World& world) {
    // Adds the system on first use, so callers need not register it.
    if (auto* s = world.system<NavigationSystem>()) return *s;
    return world.addSystem<NavigationSystem>();
}

// Builds into a separate mesh and swaps it in only when complete. On failure the current mesh is
// dropped as well, so no path follows outdated geometry.
bool NavigationSystem::build(const TriangleMesh& geometry, const NavMeshBuildSettings& settings) {
    auto mesh = std::make_shared<NavMesh>();
    if (!mesh->build(geometry, settings)) {
        mesh_.reset();
        return false;
    }
    mesh_ = std::move(mesh);
    return true;
}

bool NavigationSystem::buildFromScene(World& world, const NavMeshBuildSettings& settings) {
    // Nothing is passed as blocked, so slope and clearance alone decide where the agent can walk
    // in the scene.
    return build(collectStaticGeometry(world), settings);
}

// Gathers the colliders as one world-space triangle list. Round shapes are replaced by the boxes
// around them, which are simpler but have flat tops and fuller corners.
TriangleMesh collectStaticGeometry(World& world) {
    TriangleMesh out;
    for (Collider* c : world.findObjectsOfType<Collider>()) {
        // Triggers do not stop anything, and colliders on a rigidbody can move away, so neither
        // belongs in a fixed mesh.
        if (c->isTrigger || !c->isActiveAndEnabled() || c->attachedRigidbody()) continue;
        Collider::Shape s = c->shape();
        TriangleMesh local;
        switch (s.kind) {
            case Collider::Kind::Mesh:
                if (!s.mesh) continue;
                local = *s.mesh;
                // The centre is an offset in the collider's own space, so it is added before the
                // transform below; the other shapes pass it to the box instead.
                for (auto& v : local.vertices) v = v + c->center;
                break;
            case Collider::Kind::Box:
                local = TriangleMesh::box(c->center, s.size);
                break;
            case Collider::Kind::Sphere:
                local = TriangleMesh::box(c->center, Vec3::one() * (s.radius * 2));
                break;
            case Collider::Kind::Capsule: {
                // Starts as a cube of the diameter, then stretches the axis chosen by direction (0
                // x, 1 y, 2 z). Radius 0.5, height 2 and direction 1 give (1, 2, 1). A height
                // below the diameter counts as the diameter.
                Vec3 size = Vec3::one() * (s.radius * 2);
                (&size.x)[std::clamp(s.direction, 0, 2)] = std::max(s.height, s.radius * 2);
                local = TriangleMesh::box(c->center, size);
                break;
            }
        }
        // Transforming each corner, rather than the size, carries the object's rotation and scale
        // into the mesh.
        Mat4 m = c->transform().localToWorld();
        for (auto& v : local.vertices) v = m.transformPoint(v);
        out.append(local);
    }
    return out;
}

// Asking for a path in a World without navigation adds an empty system and returns false with a
// cleared path.
bool Navigation::calculatePath(World& world, Vec3 from, Vec3 to, NavMeshPath& path) {
    NavMesh* mesh = NavigationSystem::of(world).navMesh();
    if (!mesh) {
        path.clear();
        return false;
    }
    return mesh->calculatePath(from, to, path);
}

}  // namespace eng
