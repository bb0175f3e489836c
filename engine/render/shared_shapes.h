#pragma once
// Meshes built separately but holding the same geometry (every wheel's tyre, the car parts of
// one body style, each dash of the road markings) are one shape to the renderer: it draws them
// as one instanced batch from one GPU copy. The table maps each mesh to the first live mesh of
// equal content; a mesh that changes is looked at again, so a shape filled every frame (a
// vision fan) is never drawn with another mesh's old geometry.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/mesh.h"

namespace eng {

class SharedShapes {
  public:
    // The mesh that stands for `mesh`'s geometry: `mesh` itself when it is the first of its kind.
    MeshRef canonical(const MeshRef& mesh);
    // Forgets meshes that are gone or changed since they were seen.
    void collect();
    size_t shapes() const;  // distinct live shapes known

    // Equal geometry: vertices, indices, parts, topology and sidedness byte for byte.
    static bool sameGeometry(const Mesh& a, const Mesh& b);
    static uint64_t geometryHash(const Mesh& m);

  private:
    struct Seen {
        std::weak_ptr<Mesh> self;
        uint64_t version = 0;
        uint64_t hash = 0;
        std::weak_ptr<Mesh> shape;  // the canonical mesh when it was seen
        uint64_t shapeVersion = 0;
    };
    struct Entry {
        std::weak_ptr<Mesh> mesh;
        uint64_t version = 0;
    };
    std::unordered_map<uint64_t, Seen> seen_;                  // by mesh id
    std::unordered_map<uint64_t, std::vector<Entry>> byHash_;  // canonical meshes by content
};

}  // namespace eng
