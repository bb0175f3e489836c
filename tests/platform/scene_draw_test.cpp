// The 3D scene drawn for real (needs a display): several cameras with their own viewports and
// clear colours, a lit box batched with its twins, an unlit line renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/gl_window.h"
#include "engine/platform/renderer.h"
#include "engine/render/camera.h"
#include "engine/render/renderers.h"
#include "tests/support/fixture.h"

namespace {

using namespace eng;

constexpr int kW = 640, kH = 360;

// Every test runs on an OpenGL 3.3 core and an OpenGL ES 3.0 context.
class SceneDrawTest : public testing_support::WorldTest, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        WorldTest::SetUp();
        WindowSpec windowSpec;
        windowSpec.width = kW;
        windowSpec.height = kH;
        windowSpec.vsync = false;
        windowSpec.gles = GetParam();
        ASSERT_TRUE(window.create(windowSpec));
        renderer = std::make_unique<FrameRenderer>();
    }
    std::array<int, 3> pixel(int x, int y) const {
        size_t i = (static_cast<size_t>(kH - 1 - y) * kW + x) * 4;
        return {px[i], px[i + 1], px[i + 2]};
    }
    void draw() {
        renderer->render(*world, kW, kH);
        px = renderer->readPixels(kW, kH);
        if (const char* keep = std::getenv("SIDESTREET_SCENE_SHOT")) savePng(keep, kW, kH, px);
    }
    Camera* camera(const char* name, Color clear, Rect viewport, float depth) {
        auto* o = world->createObject(name);
        auto* c = o->addComponent<Camera>();
        c->clearFlags = CameraClear::SolidColor;
        c->backgroundColor = clear;
        c->rect = viewport;
        c->depth = depth;
        return c;
    }
    GlWindow window;
    std::unique_ptr<FrameRenderer> renderer;
    std::vector<unsigned char> px;
};

TEST_P(SceneDrawTest, CamerasViewportsBatchedBoxesAndLines) {
    auto* main = camera("Main", {1, 0, 0, 1}, {0, 0, 1, 1}, 0);
    main->gameObject().tag = "MainCamera";
    auto* mini = camera("Minimap", {0, 1, 0, 1}, {0.75f, 0.75f, 0.25f, 0.25f}, 1);
    mini->cullingMask = 0;  // draws nothing but its clear colour
    int posted = 0;
    mini->onPostRender.addListener([&] { ++posted; });

    auto mesh = Mesh::box();
    auto paint = std::make_shared<Material>("White", ShaderKind::Unlit);
    for (float x : {-3.0f, 3.0f}) {
        auto* box = world->createObject("Box");
        box->transform().setPosition({x, 0, 10});
        auto* r = box->addComponent<MeshRenderer>();
        r->mesh = mesh;
        r->sharedMaterials = {paint};
    }
    auto* lineObj = world->createObject("Route");
    auto* line = lineObj->addComponent<LineRenderer>();
    line->setPositions({{-10, -2.5f, 10}, {10, -2.5f, 10}});
    line->startWidth = line->endWidth = 0.5f;
    auto blue = std::make_shared<Material>("Route", ShaderKind::Unlit);
    blue->setColor({0, 0, 1, 1});
    blue->mainTexture = Texture::stripes({1, 1, 1, 1}, {1, 1, 1, 1});
    line->sharedMaterials = {blue};
    draw();

    EXPECT_EQ(pixel(5, 5), (std::array<int, 3>{255, 0, 0}));            // main camera's clear
    EXPECT_EQ(pixel(kW - 5, kH - 5), (std::array<int, 3>{0, 255, 0}));  // minimap corner
    // A unit box 10 ahead is about 31 px wide; 3 units right is about 94 px right of centre.
    auto right = pixel(kW / 2 + 94, kH / 2);
    EXPECT_EQ(right, (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(pixel(kW / 2, kH / 2), (std::array<int, 3>{255, 0, 0}));  // nothing in between
    auto onLine = pixel(kW / 2, kH / 2 - 78);                           // 2.5 units down
    EXPECT_EQ(onLine[2], 255);
    EXPECT_LT(onLine[0], 40);
    EXPECT_EQ(posted, 1);
    // Both boxes share mesh and shader state: one draw for both, plus the line.
    EXPECT_EQ(renderer->stats().drawCalls, 2);
    EXPECT_EQ(renderer->stats().cameras, 2);

    // A box behind the camera is culled, not drawn.
    auto* behind = world->createObject("Behind");
    behind->transform().setPosition({0, 0, -10});
    auto* br = behind->addComponent<MeshRenderer>();
    br->mesh = mesh;
    br->sharedMaterials = {paint};
    draw();
    EXPECT_EQ(renderer->stats().culledRenderers, 1);
}

// A route under a top-down orthographic map camera lies flat and keeps its full width wherever
// it runs, also near the edge of the view and close below the camera.
TEST_P(SceneDrawTest, RibbonUnderAnOrthographicMapKeepsItsWidth) {
    auto* map = camera("Map", {0, 0, 0, 1}, {0, 0, 1, 1}, 0);
    map->orthographic = true;
    map->orthographicSize = 10;  // 18 px per unit on the 360 px height
    map->transform().setPosition({0, 3, 0});
    map->transform().setEulerAngles({90, 0, 0});
    auto* line = world->createObject("Route")->addComponent<LineRenderer>();
    line->setPositions({{8, 0, -9}, {8, 0, 9}});  // along the view's height, 8 units off centre
    line->startWidth = line->endWidth = 2;
    auto blue = std::make_shared<Material>("Route", ShaderKind::Unlit);
    blue->setColor({0, 0, 1, 1});
    line->sharedMaterials = {blue};
    draw();
    int wide = 0;
    for (int x = 0; x < kW; ++x) wide += pixel(x, kH / 2)[2] > 200 ? 1 : 0;
    EXPECT_NEAR(wide, 36, 3);
}

// Boxes built one by one (each wheel, each car of a style builds its own mesh) but equal in
// shape are one instanced draw, each in its own colour; a box that changes shape leaves the batch.
TEST_P(SceneDrawTest, EqualMeshesBuiltApartDrawAsOneBatch) {
    camera("Main", {0, 0, 0, 1}, {0, 0, 1, 1}, 0)->gameObject().tag = "MainCamera";
    const Color colors[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    std::vector<MeshRenderer*> boxes;
    for (int i = 0; i < 3; ++i) {
        auto* o = world->createObject("Box");
        o->transform().setPosition({(i - 1) * 3.0f, 0, 10});
        auto* r = o->addComponent<MeshRenderer>();
        r->mesh = Mesh::box();
        r->sharedMaterials = {std::make_shared<Material>("Paint", ShaderKind::Unlit)};
        r->sharedMaterials[0]->setColor(colors[i]);
        boxes.push_back(r);
    }
    draw();
    EXPECT_EQ(renderer->stats().drawCalls, 1);
    EXPECT_EQ(pixel(kW / 2 - 94, kH / 2), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(pixel(kW / 2, kH / 2), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(pixel(kW / 2 + 94, kH / 2), (std::array<int, 3>{0, 0, 255}));

    // The middle box grows taller: drawn on its own, with its new shape.
    auto& tall = *boxes[1]->mesh;
    for (auto& v : tall.vertices) v.position.y *= 3;
    tall.markChanged();
    draw();
    EXPECT_EQ(renderer->stats().drawCalls, 2);
    EXPECT_EQ(pixel(kW / 2, kH / 2 - 40), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(pixel(kW / 2 + 94, kH / 2 - 40), (std::array<int, 3>{0, 0, 0}));
}

}  // namespace

namespace {

TEST_P(SceneDrawTest, EachMeshPartUsesItsMaterialSlot) {
    auto* cam = camera("Main", {0, 0, 0, 1}, {0, 0, 1, 1}, 0);
    (void)cam;
    auto mesh = std::make_shared<Mesh>();
    mesh->addPart(*Mesh::box(), Mat4::trs({-2, 0, 0}, {}, {1, 1, 1}));
    mesh->addPart(*Mesh::box(), Mat4::trs({2, 0, 0}, {}, {1, 1, 1}));
    auto* o = world->createObject("Car");
    o->transform().setPosition({0, 0, 10});
    auto* r = o->addComponent<MeshRenderer>();
    r->mesh = mesh;
    auto red = std::make_shared<Material>("Body", ShaderKind::Unlit);
    red->setColor({1, 0, 0, 1});
    auto lamp = std::make_shared<Material>("Lamp", ShaderKind::Unlit);
    lamp->setColor({0, 0, 0, 1});
    lamp->setColor("_EmissionColor", {0, 1, 0, 1});  // emission alone lights it
    r->sharedMaterials = {red, lamp};
    draw();
    EXPECT_EQ(pixel(kW / 2 - 62, kH / 2), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(pixel(kW / 2 + 62, kH / 2), (std::array<int, 3>{0, 255, 0}));
    r->sharedMaterials = {red};  // a part without a material is not drawn
    draw();
    EXPECT_EQ(pixel(kW / 2 + 62, kH / 2), (std::array<int, 3>{0, 0, 0}));
}

}  // namespace

namespace {

// A model's static pieces combined into one mesh per material draw the same pixels as the
// separate pieces: lit faces, turned and stretched pieces, two materials.
TEST_P(SceneDrawTest, CombinedPiecesDrawTheSamePixelsAsSeparatePieces) {
    auto* cam = camera("Main", {0, 0, 0, 1}, {0, 0, 1, 1}, 0);
    cam->transform().setPosition({1, 3, -7});
    cam->transform().lookAt({0, 0.5f, 0});
    world->createObject("Sun")->addComponent<Light>()->transform().setEulerAngles({50, 30, 0});
    auto red = std::make_shared<Material>("Paint"), grey = std::make_shared<Material>("Trim");
    red->setColor({0.8f, 0.15f, 0.1f, 1});
    grey->setColor({0.5f, 0.5f, 0.55f, 1});
    auto body = Mesh::taperedBox({2, 0.8f, 4}, {1.8f, 3}), wedge = Mesh::wedge({1, 0.5f, 1});
    struct Place {
        Vec3 at, euler, scale;
    } places[3] = {{{0, 0.4f, 0}, {0, 0, 0}, {1, 1, 1}},
                   {{1.6f, 0.25f, -1}, {0, 35, 0}, {1, 1.5f, 0.8f}},
                   {{-1.6f, 0.25f, -1}, {10, -35, 0}, {1.2f, 1, 1}}};
    auto matrix = [](const Place& p) { return Mat4::trs(p.at, Quat::euler(p.euler), p.scale); };
    auto* model = world->createObject("Model");
    model->transform().setPosition({0.3f, 0, 0.5f});
    std::vector<GameObject*> pieces;
    const std::pair<MeshRef, MaterialRef> looks[3] = {{body, red}, {wedge, grey}, {wedge, grey}};
    for (int i = 0; i < 3; ++i) {
        auto* o = world->createObject("Piece", model);
        o->transform().setLocalPosition(places[i].at);
        o->transform().setLocalEulerAngles(places[i].euler);
        o->transform().setLocalScale(places[i].scale);
        auto* r = o->addComponent<MeshRenderer>();
        r->mesh = looks[i].first;
        r->sharedMaterials = {looks[i].second};
        pieces.push_back(o);
    }
    draw();
    const auto separate = px;
    ASSERT_EQ(renderer->stats().drawCalls, 2);  // the two wedges are one instanced draw

    for (auto* o : pieces) o->setActive(false);
    auto* combined = world->createObject("Combined", model)->addComponent<MeshRenderer>();
    combined->mesh = Mesh::combine({{{body.get(), matrix(places[0])}},
                                    {{wedge.get(), matrix(places[1])}, {wedge.get(), matrix(places[2])}}});
    combined->sharedMaterials = {red, grey};
    draw();
    EXPECT_EQ(renderer->stats().drawCalls, 2);  // one per material
    int lit = 0, off = 0;
    for (size_t i = 0; i < px.size(); i += 4) {
        int d = 0;
        for (size_t c = 0; c < 3; ++c) d = std::max(d, std::abs(px[i + c] - separate[i + c]));
        off += d > 2 ? 1 : 0;
        lit += separate[i] + separate[i + 1] + separate[i + 2] > 0 ? 1 : 0;
    }
    EXPECT_GT(lit, kW * kH / 30);  // the model fills a good part of the frame
    EXPECT_LT(off, 40) << "pixels that differ";
}

TEST_P(SceneDrawTest, TheSunLightsTheFacesTurnedToIt) {
    auto* cam = camera("Main", {0, 0, 0, 1}, {0, 0, 1, 1}, 0);
    cam->clearFlags = CameraClear::Skybox;
    cam->transform().setPosition({0, 3, -6});
    cam->transform().lookAt({0, 0, 0});
    auto* sun = world->createObject("Sun")->addComponent<Light>();
    sun->transform().setEulerAngles({45, 180, 0});  // shining down and back towards the camera
    auto* ground = world->createObject("Ground");
    ground->addComponent<MeshRenderer>()->mesh = Mesh::plane(40, 40);
    ground->getComponent<MeshRenderer>()->sharedMaterials = {std::make_shared<Material>("Grass")};
    ground->getComponent<MeshRenderer>()->sharedMaterials[0]->setColor({0.3f, 0.6f, 0.3f, 1});
    auto grey = std::make_shared<Material>("Grey");
    grey->setColor({0.7f, 0.7f, 0.7f, 1});
    struct Shape {
        MeshRef mesh;
        Vec3 at;
    } shapes[] = {{Mesh::box(), {0, 0.5f, 0}},
                  {Mesh::sphere(), {-2, 0.5f, 1}},
                  {Mesh::cylinder(0.4f, 1), {2, 0.5f, 1}},
                  {Mesh::wedge({1, 0.6f, 1.5f}), {0, 0, 2.5f}}};
    for (auto& s : shapes) {
        auto* o = world->createObject("Shape");
        o->transform().setPosition(s.at);
        auto* r = o->addComponent<MeshRenderer>();
        r->mesh = s.mesh;
        r->sharedMaterials = {grey};
    }
    draw();
    // The box's top faces the sun, its front (towards the camera, -Z) faces away.
    Vec3 top = cam->worldToScreenPoint({0, 1, 0.1f}, {kW, kH});
    Vec3 front = cam->worldToScreenPoint({0, 0.4f, -0.5f}, {kW, kH});
    auto lit = pixel(static_cast<int>(top.x), static_cast<int>(top.y));
    auto shaded = pixel(static_cast<int>(front.x), static_cast<int>(front.y));
    EXPECT_GT(lit[0], shaded[0] + 40);
    EXPECT_GT(shaded[0], 40);  // ambient keeps the shaded side visible
    auto sky = pixel(kW / 2, kH - 3);
    EXPECT_GT(sky[2], sky[0]);  // a blue sky above
}

}  // namespace

namespace {

TEST_P(SceneDrawTest, DamagedMeshIsSkippedWithALogLine) {
    camera("Main", {0, 0, 0, 1}, {0, 0, 1, 1}, 0);
    auto bad = Mesh::box();
    bad->indices[5] = 9999;
    bad->markChanged();
    auto* o = world->createObject("Broken");
    o->transform().setPosition({0, 0, 5});
    auto* r = o->addComponent<MeshRenderer>();
    r->mesh = bad;
    r->sharedMaterials = {std::make_shared<Material>()};
    LogCapture log;
    draw();
    draw();
    EXPECT_EQ(log.count(LogLevel::Warning, "Mesh Box has indices past its vertices; it is not drawn"), 1);
    EXPECT_EQ(renderer->stats().drawCalls, 0);
}

}  // namespace

namespace {
INSTANTIATE_TEST_SUITE_P(Contexts, SceneDrawTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "GLES30" : "GL33"; });
}  // namespace
