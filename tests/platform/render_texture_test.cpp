// Cameras drawing into textures (needs a display), on OpenGL 3.3 core and OpenGL ES 3.0: a
// material shows the picture, the picture stays while its camera is off, and projected
// mapping shows what the texture's camera saw through each point.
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

constexpr int kW = 320, kH = 240;
constexpr int kQuadLayer = 5, kBoxLayer = 6;
using Rgb = std::array<int, 3>;

class RenderTextureTest : public testing_support::WorldTest, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        WorldTest::SetUp();
        WindowSpec setup;
        setup.width = kW;
        setup.height = kH;
        setup.vsync = false;
        setup.gles = GetParam();
        ASSERT_TRUE(window.create(setup));
        renderer = std::make_unique<FrameRenderer>();
        screen = camera("Main", {0, 0, 1, 1});
        screen->gameObject().tag = "MainCamera";
        screen->cullingMask = ~(1u << kBoxLayer);  // the box is seen only through the texture
        texture = std::make_shared<RenderTexture>(160, 120, "Picture");
        picture = camera("PictureCamera", {0, 1, 0, 1});
        picture->targetTexture = texture;
        picture->cullingMask = 1u << kBoxLayer;
        box = shape("Box", Mesh::box(), unlit({1, 0, 0, 1}), {0, 0, 10}, kBoxLayer);
    }
    Camera* camera(const char* name, Color clear) {
        auto* c = world->createObject(name)->addComponent<Camera>();
        c->clearFlags = CameraClear::SolidColor;
        c->backgroundColor = clear;
        return c;
    }
    MaterialRef unlit(Color c) {
        auto m = std::make_shared<Material>("Unlit", ShaderKind::Unlit);
        m->setColor(c);
        return m;
    }
    GameObject* shape(const char* name, MeshRef mesh, MaterialRef m, Vec3 at, int layer) {
        auto* o = world->createObject(name);
        o->layer = layer;
        o->transform().setPosition(at);
        auto* r = o->addComponent<MeshRenderer>();
        r->mesh = std::move(mesh);
        r->sharedMaterials = {std::move(m)};
        return o;
    }
    // A 2 x 2 screen facing the main camera at `at`, showing the picture.
    Material& screenQuad(Vec3 at, bool projected) {
        auto m = unlit({1, 1, 1, 1});
        m->mainTexture = texture;
        m->mainTextureScale = {5, 5};  // a plane's coordinates run a tenth of its size
        if (projected) m->setFloat("_ProjectedUV", 1);
        shape("Screen", Mesh::plane(2, 2, 1), m, at, kQuadLayer)->transform().setEulerAngles({-90, 0, 0});
        return *m;
    }
    Rgb pixel(const std::vector<unsigned char>& px, int w, int h, int x, int y) const {
        size_t i = (static_cast<size_t>(h - 1 - y) * w + x) * 4;
        return {px[i], px[i + 1], px[i + 2]};
    }
    Rgb onScreen(Vec3 at) {
        Vec3 s = screen->worldToScreenPoint(at, {kW, kH});
        return pixel(screenPixels, kW, kH, static_cast<int>(s.x), static_cast<int>(s.y));
    }
    void draw() {
        renderer->render(*world, kW, kH);
        screenPixels = renderer->readPixels(kW, kH);
        if (const char* keep = std::getenv("SIDESTREET_SCENE_SHOT")) savePng(keep, kW, kH, screenPixels);
    }
    static bool near(Rgb a, Rgb b) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(a[static_cast<size_t>(i)] - b[static_cast<size_t>(i)]) > 12) return false;
        return true;
    }

    GlWindow window;
    std::unique_ptr<FrameRenderer> renderer;
    Camera *screen = nullptr, *picture = nullptr;
    RenderTextureRef texture;
    GameObject* box = nullptr;
    std::vector<unsigned char> screenPixels;
};

TEST_P(RenderTextureTest, AMaterialShowsWhatTheTextureCameraDrewAndKeepsItWhileTheCameraIsOff) {
    const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255};
    screenQuad({0, 0, 4}, false);
    draw();
    EXPECT_EQ(texture->drawnFrames(), 1);
    auto px = renderer->readTexture(*texture);
    ASSERT_EQ(px.size(), 160u * 120 * 4);
    EXPECT_TRUE(near(pixel(px, 160, 120, 80, 60), red));  // the box ahead of the picture camera
    EXPECT_TRUE(near(pixel(px, 160, 120, 4, 4), green));  // its clear colour around it
    EXPECT_TRUE(near(onScreen({0, 0, 4}), red)) << "the screen shows the picture's middle";
    EXPECT_TRUE(near(onScreen({0.9f, 0.9f, 4}), green));
    EXPECT_TRUE(near(onScreen({2, 2, 4}), blue));  // beside the screen: the main camera's clear
    EXPECT_EQ(renderer->stats().cameras, 2);

    // Switched off, the camera draws nothing and the screen keeps the last picture.
    box->transform().setPosition({50, 0, 10});
    picture->setEnabled(false);
    draw();
    EXPECT_EQ(texture->drawnFrames(), 1);
    EXPECT_TRUE(near(onScreen({0, 0, 4}), red));
    picture->setEnabled(true);
    draw();
    EXPECT_TRUE(near(onScreen({0, 0, 4}), green));
}

TEST_P(RenderTextureTest, ProjectedMappingShowsWhatThePictureCameraSawThroughEachPoint) {
    const Rgb red{255, 0, 0}, green{0, 255, 0};
    // The picture camera stands where the main camera does: a projected screen anywhere shows
    // exactly what lies behind it, however small the screen is.
    picture->fieldOfView = screen->fieldOfView;
    texture = std::make_shared<RenderTexture>(kW / 2, kH / 2, "Picture");
    picture->targetTexture = texture;
    screenQuad({0, 0, 4}, true);
    screenQuad({1.6f, 0, 4}, true);
    draw();
    EXPECT_TRUE(near(onScreen({0, 0, 4}), red));
    EXPECT_TRUE(near(onScreen({1.6f, 0, 4}), green)) << "plain mapping would show the box here too";
    // The picture camera turned away: the screens show nothing of it.
    picture->transform().setEulerAngles({0, 180, 0});
    draw();
    EXPECT_TRUE(near(onScreen({0, 0, 4}), (Rgb{0, 0, 0})));
}

INSTANTIATE_TEST_SUITE_P(Contexts, RenderTextureTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "GLES30" : "GL33"; });

}  // namespace
