/*
 * Builds indexed triangle meshes: box and quad each return a fresh mesh, and append merges one
 * mesh into another.
 */
#include "engine/physics/triangle_mesh.h"

namespace eng {

void TriangleMesh::append(const TriangleMesh& other, Vec3 offset) {
    // Read before any vertex is added, so it is the index of the first copied vertex: with 8
    // already present, index 3 of the other mesh becomes 11.
    auto base = static_cast<uint32_t>(vertices.size());
    for (const Vec3& v : other.vertices) vertices.push_back(v + offset);
    for (uint32_t i : other.indices) indices.push_back(base + i);
}

TriangleMesh TriangleMesh::box(Vec3 c, Vec3 size) {
    TriangleMesh m;
    Vec3 h = size * 0.5f;
    for (int i = 0; i < 8; ++i)
        m.vertices.push_back(
            {c.x + ((i & 1) ? h.x : -h.x), c.y + ((i & 2) ? h.y : -h.y), c.z + ((i & 4) ? h.z : -h.z)});
    // Corner bits: 1 = +x, 2 = +y, 4 = +z. Faces wound counter-clockwise seen from outside.
    const uint32_t faces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                  {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    for (auto& f : faces) {
        // Cuts the face along its first-to-third diagonal and keeps the winding: {0, 4, 6, 2}
        // becomes 0, 4, 6 and 0, 6, 2.
        m.indices.insert(m.indices.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
    }
    return m;
}

TriangleMesh TriangleMesh::quad(float minX, float minZ, float maxX, float maxZ, float y) {
    TriangleMesh m;
    m.vertices = {{minX, y, minZ}, {maxX, y, minZ}, {maxX, y, maxZ}, {minX, y, maxZ}};
    // The order 0, 2, 1 gives a normal along +y; 0, 1, 2 would face down.
    m.indices = {0, 2, 1, 0, 3, 2};
    return m;
}

}  // namespace eng
