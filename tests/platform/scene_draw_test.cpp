// The 3D scene drawn for real (needs a display): several cameras with their own viewports and
// clear colours, a lit box batched with its twins, an unlit line renderer.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "engine/core/world.h"
#include "engine/platform/gl_window.h"
#include "engine/platform/renderer.h"
#include "engine/render/camera.h"
#include "engine/render/renderers.h"
#include "tests/support/fixture.h"

namespace {

using namespace eng;

constexpr int kW = 640, kH = 360;

class SceneDrawTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        WorldTest::SetUp();
        WindowSpec spec;
        spec.width = kW;
        spec.height = kH;
        spec.vsync = false;
        ASSERT_TRUE(window.create(spec));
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

TEST_F(SceneDrawTest, CamerasViewportsBatchedBoxesAndLines) {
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

    EXPECT_EQ(pixel(5, 5), (std::array<int, 3>{255, 0, 0}));       // main camera's clear
    EXPECT_EQ(pixel(kW - 5, kH - 5), (std::array<int, 3>{0, 255, 0}));  // minimap corner
    // A unit box 10 ahead is about 31 px wide; 3 units right is about 94 px right of centre.
    auto right = pixel(kW / 2 + 94, kH / 2);
    EXPECT_EQ(right, (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(pixel(kW / 2, kH / 2), (std::array<int, 3>{255, 0, 0}));  // nothing in between
    auto onLine = pixel(kW / 2, kH / 2 - 78);  // 2.5 units down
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

}  // namespace
