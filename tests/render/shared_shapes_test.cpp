// Separately built meshes of equal geometry are one shape to the renderer, until one changes.
#include <gtest/gtest.h>

#include "engine/render/shared_shapes.h"

namespace {

using namespace eng;

TEST(SharedShapesTest, EqualGeometryIsOneShapeAndOtherGeometryItsOwn) {
    SharedShapes shapes;
    auto a = Mesh::box({1, 2, 3}), b = Mesh::box({1, 2, 3}), other = Mesh::box({1, 2, 4});
    auto twoSided = Mesh::box({1, 2, 3});
    twoSided->doubleSided = true;
    auto parts = Mesh::box({1, 2, 3});
    parts->subMeshes = {{0, 18}, {18, 18}};
    EXPECT_EQ(shapes.canonical(a), a);
    EXPECT_EQ(shapes.canonical(b), a);
    EXPECT_EQ(shapes.canonical(other), other);
    EXPECT_EQ(shapes.canonical(twoSided), twoSided);
    EXPECT_EQ(shapes.canonical(parts), parts);
    EXPECT_EQ(shapes.canonical(b), a);  // and again from what it remembers
    EXPECT_EQ(shapes.shapes(), 4u);
}

TEST(SharedShapesTest, ChangedMeshesAreLookedAtAgain) {
    SharedShapes shapes;
    auto a = Mesh::box(), b = Mesh::box();
    ASSERT_EQ(shapes.canonical(b), shapes.canonical(a));
    // The shape the others stood for changes: they no longer draw with it.
    a->vertices[0].position.x += 1;
    a->markChanged();
    EXPECT_EQ(shapes.canonical(b), b);
    EXPECT_EQ(shapes.canonical(a), a);
    // A mesh filled to match another joins it.
    auto c = std::make_shared<Mesh>();
    EXPECT_EQ(shapes.canonical(c), c);
    c->vertices = b->vertices;
    c->indices = b->indices;
    c->markChanged();
    EXPECT_EQ(shapes.canonical(c), b);
}

TEST(SharedShapesTest, ForgetsMeshesThatAreGone) {
    SharedShapes shapes;
    auto keep = Mesh::sphere();
    {
        auto a = Mesh::box(), b = Mesh::box();
        shapes.canonical(a);
        shapes.canonical(b);
        shapes.canonical(keep);
        EXPECT_EQ(shapes.shapes(), 2u);
    }
    shapes.collect();
    EXPECT_EQ(shapes.shapes(), 1u);
    // The next box is a shape of its own, not a dead one's.
    auto fresh = Mesh::box();
    EXPECT_EQ(shapes.canonical(fresh), fresh);
}

}  // namespace
