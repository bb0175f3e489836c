#pragma once
// Plain triangle geometry (the city's ground and buildings), shared by the static mesh
// collider and the navigation-mesh builder.
#include <cstdint>
#include <vector>

#include "engine/core/vecmath.h"

namespace eng {

struct TriangleMesh {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;  // three per triangle, counter-clockwise seen from outside

    size_t triangleCount() const { return indices.size() / 3; }
    bool empty() const { return indices.size() < 3; }

    // Appends another mesh moved by `offset` (for assembling a city from blocks).
    void append(const TriangleMesh& other, Vec3 offset = {});
    // An axis-aligned box with its centre at `center` and full size `size`.
    static TriangleMesh box(Vec3 center, Vec3 size);
    // A flat rectangle at height `y` spanning [minX, maxX] x [minZ, maxZ], facing up.
    static TriangleMesh quad(float minX, float minZ, float maxX, float maxZ, float y = 0);
};

}  // namespace eng
