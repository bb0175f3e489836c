// The headless rendering model: mesh builders, material sharing, world bounds and cameras.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/frame_rate.h"
#include "engine/render/renderers.h"
#include "tests/support/fixture.h"

namespace {

using namespace eng;

// Compares each component within an absolute 1e-4, enough for rounding from rotations. A mismatch
// is reported here and does not stop the calling test.
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

// The triangle counts follow from the arguments: an 8-sided cylinder has 16 side and 2 x 8 cap
// triangles, 32 in all; the 8 by 16 sphere has 8 x 16 x 2 = 256, zero-area ones at the poles
// included.
TEST(MeshTest, BuildersGiveClosedOutwardFacingShapes) {
    struct Case {
        const char* name;
        MeshRef mesh;
        int triangles;
        Vec3 size;
    } cases[] = {
        {"box", Mesh::box({2, 4, 6}), 12, {2, 4, 6}},
        {"wedge", Mesh::wedge({2, 1, 4}), 8, {2, 1, 4}},
        {"cylinder", Mesh::cylinder(0.5f, 2, 8), 32, {1, 2, 1}},
        {"sphere", Mesh::sphere(1, 8, 16), 256, {2, 2, 2}},
        {"plane", Mesh::plane(10, 20, 2), 8, {10, 0, 20}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.mesh->triangleCount(), c.triangles);
        Vec3 s = c.mesh->bounds().size();
        EXPECT_NEAR(s.x, c.size.x, 0.05f);
        EXPECT_NEAR(s.y, c.size.y, 0.05f);
        EXPECT_NEAR(s.z, c.size.z, 0.05f);
        // Every triangle winds so its face normal points away from the shape's middle.
        Vec3 mid = c.mesh->bounds().center;
        // Adding 2 to i, rather than subtracting it from the unsigned size, keeps an empty index
        // list from wrapping round.
        for (size_t i = 0; i + 2 < c.mesh->indices.size(); i += 3) {
            auto& a = c.mesh->vertices[c.mesh->indices[i]].position;
            auto& b = c.mesh->vertices[c.mesh->indices[i + 1]].position;
            auto& d = c.mesh->vertices[c.mesh->indices[i + 2]].position;
            // The order of the corners sets the sign of this product, so swapping two indices of a
            // triangle would turn its normal inward.
            Vec3 n = cross(b - a, d - a);
            if (n.sqrLength() < 1e-10f) continue;  // sphere poles
            // On a convex shape the way from the middle to a face's centroid agrees with the
            // outward normal. The flat plane gives 0, since its middle lies in the same plane,
            // hence a limit just under zero.
            EXPECT_GE(dot(n, (a + b + d) / 3 - mid), -1e-4f) << "triangle " << i / 3;
        }
    }
}

TEST(MeshTest, FilledMeshesUpdateBoundsAndVersion) {
    auto fan = Mesh::fan({{-1, 0, 2}, {0, 0, 3}, {1, 0, 2}});
    EXPECT_EQ(fan->triangleCount(), 2);
    auto v = fan->version();
    fan->vertices[2].position = {0, 0, 5};
    // Vertices are edited in place, so the mesh has to be told. After this call the version is
    // higher and the bounds reach the moved vertex at z = 5.
    fan->markChanged();
    EXPECT_GT(fan->version(), v);
    EXPECT_FLOAT_EQ(fan->bounds().max().z, 5);
    // An empty outline still gives a usable mesh, one with no triangles, not a null reference.
    EXPECT_EQ(Mesh::fan({})->triangleCount(), 0);
    EXPECT_EQ(Mesh::lineStrip({{0, 0, 0}, {1, 0, 0}})->topology, MeshTopology::LineStrip);
}

// A combined mesh holds each part's pieces moved into place, one index range per part; a
// mirroring placement still winds its faces outward.
TEST(MeshTest, CombinedPartsHoldTheirPiecesInPlace) {
    auto box = Mesh::box();
    // The outer list holds parts, the inner lists their pieces. The second piece has x scale -1,
    // which reverses its winding unless the combining step turns the triangles back.
    auto combined = Mesh::combine({{{box.get(), Mat4::trs({-2, 0, 0}, {}, {1, 1, 1})},
                                    {box.get(), Mat4::trs({2, 0, 0}, {}, {-1, 1, 1})}},
                                   {{box.get(), Mat4::trs({0, 3, 0}, {}, {2, 1, 1})}}});
    ASSERT_EQ(combined->subMeshCount(), 2);
    EXPECT_EQ(combined->subMesh(0).indexCount, 2 * box->indices.size());
    EXPECT_EQ(combined->subMesh(1).indexStart, 2 * box->indices.size());
    EXPECT_EQ(combined->triangleCount(), 36);
    // The outer boxes reach x = -2 - 0.5 and 2 + 0.5; the raised one, stretched to x = -1..1, sets
    // only the top at 3 + 0.5.
    expectNear(combined->bounds().min(), {-2.5f, -0.5f, -0.5f});
    expectNear(combined->bounds().max(), {2.5f, 3.5f, 0.5f});
    const Vec3 middles[3] = {{-2, 0, 0}, {2, 0, 0}, {0, 3, 0}};
    for (size_t i = 0; i + 2 < combined->indices.size(); i += 3) {
        auto& a = combined->vertices[combined->indices[i]].position;
        auto& b = combined->vertices[combined->indices[i + 1]].position;
        auto& d = combined->vertices[combined->indices[i + 2]].position;
        // Pieces follow one another in list order with 36 indices each, so index 39 belongs to
        // piece 1, centred at (2, 0, 0).
        Vec3 mid = middles[i / box->indices.size()];
        EXPECT_GT(dot(cross(b - a, d - a), (a + b + d) / 3 - mid), 0) << "triangle " << i / 3;
    }
}

TEST(MaterialTest, NamedPropertiesAndInstances) {
    auto shared = std::make_shared<Material>("Paint");
    shared->setColor("_BaseColor", {1, 0, 0, 1});
    EXPECT_EQ(shared->color(), (Color{1, 0, 0, 1}));  // "_BaseColor" is the main colour
    shared->setColor("_EmissionColor", {1, 1, 1, 1});
    shared->setTextureOffset("_MainTex", {0.5f, 0});
    EXPECT_EQ(shared->mainTextureOffset, (Vec2{0.5f, 0}));
    shared->setInt("_StencilComp", 6);
    EXPECT_EQ(shared->getInt("_StencilComp"), 6);
    EXPECT_EQ(shared->getInt("_Missing", 8), 8);

    eng::WorldConfig cfg;
    cfg.persistentDataPath = testing_support::freshDataFolder();
    World world(cfg);
    auto* a = world.createObject("A")->addComponent<MeshRenderer>();
    auto* b = world.createObject("B")->addComponent<MeshRenderer>();
    a->sharedMaterials = {shared};
    b->sharedMaterials = {shared};
    // Asking for the material gives this renderer its own copy, so painting it green leaves the
    // shared one, and with it B, red.
    Material* own = a->material();
    own->setColor({0, 1, 0, 1});
    EXPECT_EQ(a->material(), own);  // one instance per renderer
    EXPECT_EQ(b->sharedMaterial()->color(), (Color{1, 0, 0, 1}));
    EXPECT_NE(own->id(), shared->id());
    // A has a single slot, so a slot past the end yields null.
    EXPECT_EQ(a->material(3), nullptr);
}

class RenderWorldTest : public testing_support::WorldTest {};

TEST_F(RenderWorldTest, RendererBoundsAreInWorldSpace) {
    auto* o = world->createObject("Crate");
    auto* r = o->addComponent<MeshRenderer>();
    r->mesh = Mesh::box({2, 2, 2});
    o->transform().setPosition({10, 0, 0});
    o->transform().setLocalScale({1, 3, 1});
    o->transform().setEulerAngles({0, 45, 0});
    Bounds b = r->bounds();
    expectNear(b.center, {10, 0, 0});
    // The half sizes are (1, 3, 1) after scaling. Turned 45 degrees about Y, the box reaches cos
    // 45 + sin 45 = 1.414 along X and Z, while Y stays 3.
    expectNear(b.extents, {std::sqrt(2.0f), 3, std::sqrt(2.0f)});

    auto* line = world->createObject("Line")->addComponent<LineRenderer>();
    line->setPositions({{0, 0, 0}, {4, 0, 0}});
    line->startWidth = line->endWidth = 2;
    // Half the length is 2, and half the width, 1, is added on every side, also past the ends: (3,
    // 1, 1).
    expectNear(line->bounds().extents, {3, 1, 1});
}

TEST_F(RenderWorldTest, MainCameraViewportAndProjection) {
    EXPECT_EQ(Camera::main(*world), nullptr);
    auto* mini = world->createObject("Minimap")->addComponent<Camera>();
    mini->rect = {0.75f, 0.75f, 0.25f, 0.25f};
    auto* camObj = world->createObject("Cam");
    camObj->tag = "MainCamera";
    auto* cam = camObj->addComponent<Camera>();
    // The tag decides, not the order of creation: the minimap camera came first but is passed
    // over.
    EXPECT_EQ(Camera::main(*world), cam);
    Rect px = mini->pixelRect({1280, 720});
    EXPECT_FLOAT_EQ(px.x, 960);
    EXPECT_FLOAT_EQ(px.height, 180);

    // Looking along +Z from the origin: a point ahead lands in the middle, one to the right
    // lands right of the middle.
    Vec3 ahead = cam->worldToScreenPoint({0, 0, 10}, {1280, 720});
    EXPECT_NEAR(ahead.x, 640, 1e-3);
    EXPECT_NEAR(ahead.y, 360, 1e-3);
    // The z of a screen point is the distance ahead of the camera in world units, not a 0..1
    // depth.
    EXPECT_NEAR(ahead.z, 10, 1e-4);
    EXPECT_GT(cam->worldToScreenPoint({2, 1, 10}, {1280, 720}).x, 640);
    EXPECT_GT(cam->worldToScreenPoint({2, 1, 10}, {1280, 720}).y, 360);
    Ray ray = cam->screenPointToRay({640, 360}, {1280, 720});
    expectNear(ray.direction, {0, 0, 1});

    camObj->setActive(false);
    // An inactive object's camera does not count, and the untagged minimap camera does not step in
    // for it.
    EXPECT_EQ(Camera::main(*world), nullptr);
}

TEST_F(RenderWorldTest, FrameRateReadoutWritesItsText) {
    auto* o = world->createObject("FPS");
    auto* text = o->addComponent<Text>();
    o->addComponent<FrameRateCounter>();
    run(1.0, 0.02f);
    // Steps of 0.02 s make 1 / 0.02 = 50 frames a second; the counter writes to the Text on its
    // own object.
    EXPECT_EQ(text->text, "50 FPS");
}

}  // namespace

namespace {

TEST(MeshTest, PartsKeepTheirOwnIndexRanges) {
    eng::Mesh car;
    int body = car.addPart(*eng::Mesh::box({2, 1, 4}));
    int light = car.addPart(*eng::Mesh::box({0.2f, 0.2f, 0.2f}), eng::Mat4::trs({0, 0, 2}, {}, {1, 1, 1}));
    EXPECT_EQ(body, 0);
    EXPECT_EQ(light, 1);
    EXPECT_EQ(car.subMeshCount(), 2);
    EXPECT_EQ(car.subMesh(1).indexStart, 36u);
    EXPECT_EQ(car.subMesh(1).indexCount, 36u);
    // A box has 24 vertices and 36 indices, so the second part's indices are shifted by 24 on
    // being appended.
    EXPECT_EQ(car.indices[36], 24u);  // the second part's indices point at its own vertices
    EXPECT_NEAR(car.bounds().max().z, 2.1f, 1e-4);
    EXPECT_EQ(car.subMesh(5).indexCount, 0u);  // no such part
    car.subMeshes[1].indexCount = 1000;        // a damaged range is cut to the index list
    // The list holds 72 indices and this part starts at 36, which leaves 36 of the 1000 asked for.
    EXPECT_EQ(car.subMesh(1).indexCount, 36u);
    // A mesh built without adding parts still counts as one part.
    EXPECT_EQ(eng::Mesh::box()->subMeshCount(), 1);
}

}  // namespace
