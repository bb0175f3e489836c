/*
 * Finds meshes with byte-equal geometry and answers with one of them for the whole group.
 * canonical() first tries what seen_ remembers for the mesh, then the byHash_ bucket of its
 * content hash, where a full comparison settles the match. Both tables hold weak pointers plus a
 * version, so they keep no mesh alive and a changed mesh stops matching its old record.
 */
#include "engine/render/shared_shapes.h"

#include <algorithm>
#include <cstring>

namespace eng {

namespace {
// FNV-1a over raw bytes.
uint64_t mix(uint64_t h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}
}  // namespace

bool SharedShapes::sameGeometry(const Mesh& a, const Mesh& b) {
    if (a.topology != b.topology || a.doubleSided != b.doubleSided ||
        a.vertices.size() != b.vertices.size() || a.indices.size() != b.indices.size() ||
        a.subMeshes.size() != b.subMeshes.size())
        return false;
    if (!a.vertices.empty() &&
        std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(Vertex)) != 0)
        return false;
    if (!a.indices.empty() &&
        std::memcmp(a.indices.data(), b.indices.data(), a.indices.size() * sizeof(uint32_t)) != 0)
        return false;
    for (size_t i = 0; i < a.subMeshes.size(); ++i)
        if (a.subMeshes[i].indexStart != b.subMeshes[i].indexStart ||
            a.subMeshes[i].indexCount != b.subMeshes[i].indexCount)
            return false;
    return true;
}

// Covers the same fields that sameGeometry() compares. A field hashed here but not compared there
// could put equal meshes in different buckets, where they would never meet.
uint64_t SharedShapes::geometryHash(const Mesh& m) {
    uint64_t h = 1469598103934665603ull;
    const int kind[2] = {static_cast<int>(m.topology), m.doubleSided ? 1 : 0};
    h = mix(h, kind, sizeof kind);
    if (!m.vertices.empty()) h = mix(h, m.vertices.data(), m.vertices.size() * sizeof(Vertex));
    if (!m.indices.empty()) h = mix(h, m.indices.data(), m.indices.size() * sizeof(uint32_t));
    for (const auto& s : m.subMeshes) {
        const uint32_t range[2] = {s.indexStart, s.indexCount};
        h = mix(h, range, sizeof range);
    }
    return h;
}

// Needs a non-null mesh. With equal A and B, canonical(A) stores and returns A, then canonical(B)
// returns A too. Once A changes, its version no longer fits and the next call for B makes B the
// shape.
MeshRef SharedShapes::canonical(const MeshRef& mesh) {
    Seen& s = seen_[mesh->id()];
    if (s.version == mesh->version() && !s.self.expired()) {
        // Seen before: still good while its shape lives unchanged.
        if (auto shape = s.shape.lock(); shape && shape->version() == s.shapeVersion) return shape;
    } else {
        s.self = mesh;
        s.version = mesh->version();
        s.hash = geometryHash(*mesh);
    }
    auto& bucket = byHash_[s.hash];
    std::erase_if(bucket, [](const Entry& e) {
        auto m = e.mesh.lock();
        return !m || m->version() != e.version;
    });
    for (const auto& e : bucket) {
        auto m = e.mesh.lock();
        // The hash only narrows the search: two different geometries can share one.
        if (m && sameGeometry(*m, *mesh)) {
            s.shape = m;
            s.shapeVersion = m->version();
            return m;
        }
    }
    bucket.push_back({mesh, mesh->version()});
    s.shape = mesh;
    s.shapeVersion = mesh->version();
    return mesh;
}

// A mesh that merely changed keeps its seen_ record, since canonical() refreshes it by version.
void SharedShapes::collect() {
    std::erase_if(seen_,
                  [](const auto& kv) { return kv.second.self.expired() || kv.second.shape.expired(); });
    for (auto it = byHash_.begin(); it != byHash_.end();) {
        std::erase_if(it->second, [](const Entry& e) {
            auto m = e.mesh.lock();
            return !m || m->version() != e.version;
        });
        it = it->second.empty() ? byHash_.erase(it) : std::next(it);
    }
}

size_t SharedShapes::shapes() const {
    size_t n = 0;
    for (const auto& [hash, bucket] : byHash_)
        for (const auto& e : bucket)
            if (auto m = e.mesh.lock(); m && m->version() == e.version) ++n;
    return n;
}

}  // namespace eng
