/*
 * Builds and edits triangle and line geometry on the CPU, and keeps each mesh's id, version and
 * cached box. The builders append corners and indices to a fresh mesh through small helpers, then
 * finish with markChanged(), which raises the version and remeasures the box. Code that edits the
 * public vertex list directly has to make that same call, or bounds() keeps returning the old box.
 * Merging copies vertices through a matrix and shifts the copied indices by the number of vertices
 * already there.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace eng {

namespace {
// Atomic, so meshes constructed on different threads still get distinct ids.
std::atomic<uint64_t> gNextMeshId{1};

Vec3 vmin(Vec3 a, Vec3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
Vec3 vmax(Vec3 a, Vec3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

// One flat quad: corners in counter-clockwise order seen from outside.
void quad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    // Taken before the pushes, so the indices point at this quad's own four vertices. Corners are
    // not shared between quads, which keeps edges hard. The two triangles a-b-c and a-c-d share
    // the diagonal from a to c.
    auto base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({a, n, {0, 0}});
    m.vertices.push_back({b, n, {1, 0}});
    m.vertices.push_back({c, n, {1, 1}});
    m.vertices.push_back({d, n, {0, 1}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// The normal follows from the winding: corners counter-clockwise seen from outside give one that
// points outward. Swapping two corners flips both the face and its lighting.
void tri(Mesh& m, Vec3 a, Vec3 b, Vec3 c) {
    Vec3 n = cross(b - a, c - a).normalized();
    auto base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({a, n, {0, 0}});
    m.vertices.push_back({b, n, {1, 0}});
    m.vertices.push_back({c, n, {0.5f, 1}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}
}  // namespace

// Grows the box and never shrinks it. A default Bounds is a point at the origin, so growing from
// one keeps the origin inside; start from the first point to avoid that.
void Bounds::encapsulate(Vec3 p) {
    *this = fromMinMax(vmin(min(), p), vmax(max(), p));
}

void Bounds::encapsulate(const Bounds& b) {
    *this = fromMinMax(vmin(min(), b.min()), vmax(max(), b.max()));
}

// Points exactly on a face count as inside.
bool Bounds::contains(Vec3 p) const {
    Vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

Bounds Bounds::transformed(const Mat4& m) const {
    // Arvo's method: the new half-sizes are the absolute matrix applied to the old ones.
    Vec3 c = m.transformPoint(center);
    // Taking absolute values lets each old axis add its full reach, so the result covers all eight
    // moved corners. A box with half-sizes 1 turned 45 degrees about Y gets x = 0.707 + 0.707 =
    // 1.414. The matrix is stored by columns, hence column * 4 + row.
    Vec3 e{};
    for (int row = 0; row < 3; ++row) {
        float v = std::fabs(m.m[0 * 4 + row]) * extents.x + std::fabs(m.m[1 * 4 + row]) * extents.y +
                  std::fabs(m.m[2 * 4 + row]) * extents.z;
        (row == 0 ? e.x : row == 1 ? e.y : e.z) = v;
    }
    return {c, e};
}

Mesh::Mesh() : id_(gNextMeshId++) {}

// Measures every vertex, including those that no index uses. The cost grows with the vertex count,
// so call it once after a batch of edits.
void Mesh::markChanged() {
    ++version_;
    // With no vertices the box becomes a point at the origin, and vertices[0] below is not
    // touched.
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    Vec3 lo = vertices[0].position, hi = lo;
    for (auto& v : vertices) {
        lo = vmin(lo, v.position);
        hi = vmax(hi, v.position);
    }
    bounds_ = Bounds::fromMinMax(lo, hi);
}

void Mesh::clear() {
    vertices.clear();
    indices.clear();
    markChanged();
}

// Rebuilds normals from the winding; line topologies are left as they are. A vertex used by
// several triangles gets a blend of their normals, so faces look flat only where they don't share
// vertices.
void Mesh::recalculateNormals() {
    if (topology != MeshTopology::Triangles) return;
    for (auto& v : vertices) v.normal = {};
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        auto &a = vertices[indices[i]], &b = vertices[indices[i + 1]], &c = vertices[indices[i + 2]];
        // Left unnormalized on purpose: its length is twice the triangle's area, so larger faces
        // weigh more in a shared corner, and a triangle without area adds nothing.
        Vec3 n = cross(b.position - a.position, c.position - a.position);
        a.normal += n;
        b.normal += n;
        c.normal += n;
    }
    // Vertices that no triangle uses, or whose sums cancel out, have no direction to normalize and
    // point up instead.
    for (auto& v : vertices) v.normal = v.normal.sqrLength() > 0 ? v.normal.normalized() : Vec3::up();
    markChanged();
}

// With no parts listed, any index returns the whole list. Otherwise an index out of range gives an
// empty range.
SubMesh Mesh::subMesh(int index) const {
    if (subMeshes.empty()) return {0, static_cast<uint32_t>(indices.size())};
    if (index < 0 || index >= static_cast<int>(subMeshes.size())) return {};
    SubMesh sm = subMeshes[static_cast<size_t>(index)];
    // A part that reaches past the index list is cut to it.
    auto n = static_cast<uint32_t>(indices.size());
    // The start is cut first so that n - indexStart can't wrap below zero. With 30 indices, a part
    // {24, 12} becomes {24, 6}, and {40, 6} becomes {30, 0}.
    sm.indexStart = std::min(sm.indexStart, n);
    sm.indexCount = std::min(sm.indexCount, n - sm.indexStart);
    return sm;
}

int Mesh::addPart(const Mesh& part, const Mat4& m) {
    // Geometry present before the first part was added becomes part 0; otherwise it would belong
    // to no part once the list is filled. Adding a box to a plain box (36 indices) gives {0, 36}
    // and {36, 36} and returns 1.
    if (subMeshes.empty() && !indices.empty())
        subMeshes.push_back({0, static_cast<uint32_t>(indices.size())});
    auto base = static_cast<uint32_t>(vertices.size());
    for (auto v : part.vertices) {
        v.position = m.transformPoint(v.position);
        v.normal = m.transformDirection(v.normal).normalized();
        vertices.push_back(v);
    }
    SubMesh sm{static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(part.indices.size())};
    // Indices of the added mesh count from its own first vertex, so they are moved past the
    // vertices already here.
    for (auto i : part.indices) indices.push_back(base + i);
    subMeshes.push_back(sm);
    markChanged();
    return static_cast<int>(subMeshes.size()) - 1;
}

std::shared_ptr<Mesh> Mesh::combine(const std::vector<std::vector<Placed>>& parts) {
    auto out = std::make_shared<Mesh>();
    out->name = "Combined";
    for (const auto& part : parts) {
        // The count is filled in once all meshes of this part are appended. A part with nothing
        // usable still gets an entry with count 0, so part i keeps matching material slot i.
        SubMesh sm{static_cast<uint32_t>(out->indices.size()), 0};
        for (const auto& [mesh, m] : part) {
            if (!mesh || mesh->topology != MeshTopology::Triangles) continue;
            auto base = static_cast<uint32_t>(out->vertices.size());
            for (auto v : mesh->vertices) {
                v.position = m.transformPoint(v.position);
                // As the lit shader turns normals: by the placement's 3x3 part.
                v.normal = m.transformDirection(v.normal).normalized();
                out->vertices.push_back(v);
            }
            const Vec3 x = m.transformDirection({1, 0, 0}), y = m.transformDirection({0, 1, 0}),
                       z = m.transformDirection({0, 0, 1});
            // A negative determinant means the placement mirrors. Scaling by (-1, 1, 1) gives x
            // cross y = (0, 0, -1), and its dot product with z is -1. Mirroring reverses the
            // winding, so two corners of each triangle are swapped below to turn the faces outward
            // again.
            const bool mirrored = dot(cross(x, y), z) < 0;
            for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
                uint32_t a = mesh->indices[i], b = mesh->indices[i + 1], c = mesh->indices[i + 2];
                if (mirrored) std::swap(b, c);
                out->indices.insert(out->indices.end(), {base + a, base + b, base + c});
            }
        }
        sm.indexCount = static_cast<uint32_t>(out->indices.size()) - sm.indexStart;
        out->subMeshes.push_back(sm);
    }
    out->markChanged();
    return out;
}

// Counts whole triangles over all parts; line meshes give 0.
int Mesh::triangleCount() const {
    return topology == MeshTopology::Triangles ? static_cast<int>(indices.size() / 3) : 0;
}

// Each face has four corners of its own, 24 vertices and 36 indices in all, so every face keeps
// its flat normal and a full 0..1 texture square.
std::shared_ptr<Mesh> Mesh::box(Vec3 s) {
    auto m = std::make_shared<Mesh>();
    m->name = "Box";
    Vec3 h = s * 0.5f;
    float x = h.x, y = h.y, z = h.z;
    quad(*m, {-x, -y, z}, {x, -y, z}, {x, y, z}, {-x, y, z}, {0, 0, 1});       // front (+Z)
    quad(*m, {x, -y, -z}, {-x, -y, -z}, {-x, y, -z}, {x, y, -z}, {0, 0, -1});  // back
    quad(*m, {x, -y, z}, {x, -y, -z}, {x, y, -z}, {x, y, z}, {1, 0, 0});       // right
    quad(*m, {-x, -y, -z}, {-x, -y, z}, {-x, y, z}, {-x, y, -z}, {-1, 0, 0});  // left
    quad(*m, {-x, y, z}, {x, y, z}, {x, y, -z}, {-x, y, -z}, {0, 1, 0});       // top
    quad(*m, {-x, -y, -z}, {x, -y, -z}, {x, -y, z}, {-x, -y, z}, {0, -1, 0});  // bottom
    m->markChanged();
    return m;
}

std::shared_ptr<Mesh> Mesh::taperedBox(Vec3 b, Vec2 top, float shift) {
    auto m = std::make_shared<Mesh>();
    m->name = "TaperedBox";
    float bx = b.x * 0.5f, bz = b.z * 0.5f, y = b.y * 0.5f, tx = top.x * 0.5f, tz = top.y * 0.5f;
    Vec3 b0{-bx, -y, -bz}, b1{bx, -y, -bz}, b2{bx, -y, bz}, b3{-bx, -y, bz};
    // The shift moves only the top corners. A top 1 deep with a shift of 0.3 runs from z = -0.2 to
    // 0.8 while the bottom stays centred.
    Vec3 t0{-tx, y, shift - tz}, t1{tx, y, shift - tz}, t2{tx, y, shift + tz}, t3{-tx, y, shift + tz};
    // The sides slope, so normals are computed from three corners; the fourth lies in the same
    // plane because opposite edges of each face are parallel.
    auto face = [&](Vec3 a, Vec3 p, Vec3 c, Vec3 d) {
        Vec3 n = cross(p - a, c - a).normalized();  // corners wound as the box's
        quad(*m, a, p, c, d, n);
    };
    face(b3, b2, t2, t3);  // front (+Z)
    face(b1, b0, t0, t1);  // back
    face(b2, b1, t1, t2);  // right
    face(b0, b3, t3, t0);  // left
    face(t3, t2, t1, t0);  // top
    face(b0, b1, b2, b3);  // bottom
    m->markChanged();
    return m;
}

std::shared_ptr<Mesh> Mesh::cylinder(float r, float height, int segments) {
    auto m = std::make_shared<Mesh>();
    m->name = "Cylinder";
    // Fewer than three sides would enclose no volume.
    segments = std::max(3, segments);
    float hy = height * 0.5f;
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
        Vec3 p0{std::sin(a0) * r, 0, std::cos(a0) * r}, p1{std::sin(a1) * r, 0, std::cos(a1) * r};
        auto base = static_cast<uint32_t>(m->vertices.size());
        float u0 = static_cast<float>(i) / segments, u1 = static_cast<float>(i + 1) / segments;
        Vec3 n0 = p0.normalized(), n1 = p1.normalized();
        // Side vertices carry radial normals, equal where neighbouring segments meet, so the wall
        // shades round. The caps get separate vertices with flat normals, which keeps the rim
        // sharp. Each segment adds 10 vertices and 4 triangles.
        m->vertices.push_back({{p0.x, -hy, p0.z}, n0, {u0, 0}});
        m->vertices.push_back({{p1.x, -hy, p1.z}, n1, {u1, 0}});
        m->vertices.push_back({{p1.x, hy, p1.z}, n1, {u1, 1}});
        m->vertices.push_back({{p0.x, hy, p0.z}, n0, {u0, 1}});
        m->indices.insert(m->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        tri(*m, {0, hy, 0}, {p0.x, hy, p0.z}, {p1.x, hy, p1.z});
        tri(*m, {0, -hy, 0}, {p1.x, -hy, p1.z}, {p0.x, -hy, p0.z});
    }
    m->markChanged();
    return m;
}

std::shared_ptr<Mesh> Mesh::sphere(float r, int rings, int segments) {
    auto m = std::make_shared<Mesh>();
    m->name = "Sphere";
    rings = std::max(2, rings);
    segments = std::max(3, segments);
    for (int i = 0; i <= rings; ++i) {
        float v = static_cast<float>(i) / rings;
        float phi = v * kPi;
        // Runs one step past the last segment: the seam column is stored twice, with u = 0 and u =
        // 1, so the texture doesn't run backwards across the last strip. Rows go from the bottom
        // pole to the top.
        for (int j = 0; j <= segments; ++j) {
            float u = static_cast<float>(j) / segments;
            float theta = u * 2 * kPi;
            Vec3 n{std::sin(phi) * std::sin(theta), -std::cos(phi), std::sin(phi) * std::cos(theta)};
            m->vertices.push_back({n * r, n, {u, v}});
        }
    }
    auto row = static_cast<uint32_t>(segments + 1);
    for (uint32_t i = 0; i < static_cast<uint32_t>(rings); ++i)
        for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
            // a and b are the same column in neighbouring rows. At the poles a whole row falls on
            // one point, so one triangle of each quad there has no area.
            uint32_t a = i * row + j, b = a + row;
            m->indices.insert(m->indices.end(), {a, a + 1, b + 1, a, b + 1, b});
        }
    m->markChanged();
    return m;
}

std::shared_ptr<Mesh> Mesh::plane(float w, float d, int div) {
    auto m = std::make_shared<Mesh>();
    m->name = "Plane";
    div = std::max(1, div);
    for (int i = 0; i <= div; ++i)
        for (int j = 0; j <= div; ++j) {
            float u = static_cast<float>(j) / div, v = static_cast<float>(i) / div;
            // Texture coordinates follow world size, one repeat per 10 units: a plane 30 wide runs
            // u from 0 to 3, however many divisions it has.
            m->vertices.push_back({{(u - 0.5f) * w, 0, (v - 0.5f) * d}, {0, 1, 0}, {u * w / 10, v * d / 10}});
        }
    auto row = static_cast<uint32_t>(div + 1);
    for (uint32_t i = 0; i < static_cast<uint32_t>(div); ++i)
        for (uint32_t j = 0; j < static_cast<uint32_t>(div); ++j) {
            uint32_t a = i * row + j, b = a + row;
            m->indices.insert(m->indices.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    m->markChanged();
    return m;
}

std::shared_ptr<Mesh> Mesh::wedge(Vec3 s) {
    auto m = std::make_shared<Mesh>();
    m->name = "Wedge";
    float x = s.x * 0.5f, h = s.y, z = s.z * 0.5f;
    // Perpendicular to the ramp's rise (0, s.y, s.z): the dot product s.z * s.y - s.y * s.z is 0.
    // It points up and towards -Z.
    Vec3 slope = Vec3{0, s.z, -s.y}.normalized();
    quad(*m, {x, 0, -z}, {-x, 0, -z}, {-x, h, z}, {x, h, z}, slope);       // ramp surface
    quad(*m, {-x, 0, z}, {x, 0, z}, {x, h, z}, {-x, h, z}, {0, 0, 1});     // tall end
    quad(*m, {-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}, {0, -1, 0});  // floor
    tri(*m, {x, 0, z}, {x, 0, -z}, {x, h, z});
    tri(*m, {-x, 0, -z}, {-x, 0, z}, {-x, h, z});
    m->markChanged();
    return m;
}

std::shared_ptr<Mesh> Mesh::fan(const std::vector<Vec3>& edge) {
    auto m = std::make_shared<Mesh>();
    m->name = "Fan";
    m->doubleSided = true;
    // A single edge point spans no triangle and would make the division by size - 1 below a
    // division by zero, so it gives an empty mesh too.
    if (edge.size() >= 2) {
        m->vertices.push_back({{0, 0, 0}, {0, 1, 0}, {0.5f, 0}});
        for (size_t i = 0; i < edge.size(); ++i)
            m->vertices.push_back({edge[i], {0, 1, 0}, {static_cast<float>(i) / (edge.size() - 1), 1}});
        // Vertex 0 is the centre, so n edge points give n - 1 triangles: five points make four.
        // The last point is not joined back to the first.
        for (uint32_t i = 1; i + 1 < m->vertices.size(); ++i)
            m->indices.insert(m->indices.end(), {0, i, i + 1});
    }
    m->markChanged();
    return m;
}

std::shared_ptr<Mesh> Mesh::lineStrip(const std::vector<Vec3>& points) {
    auto m = std::make_shared<Mesh>();
    m->name = "LineStrip";
    m->topology = MeshTopology::LineStrip;
    for (size_t i = 0; i < points.size(); ++i) {
        // u is the point's number rather than a distance, so a texture advances one repeat per
        // point.
        m->vertices.push_back({points[i], {0, 1, 0}, {static_cast<float>(i), 0}});
        m->indices.push_back(static_cast<uint32_t>(i));
    }
    m->markChanged();
    return m;
}

}  // namespace eng
