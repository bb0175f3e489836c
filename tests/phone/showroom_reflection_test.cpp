// The menu's showroom drawn for real (needs a display), on OpenGL 3.3 core and OpenGL ES 3.0:
// the reflection camera under the platform draws five pictures a second however fast the
// menu runs, and its picture shows the car on the platform.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/gl_window.h"
#include "engine/platform/renderer.h"
#include "engine/render/camera.h"
#include "game/menu/MenuManager.h"
#include "tests/phone/phone_fixture.h"

namespace {

constexpr int kW = 640, kH = 360;

class ShowroomReflectionTest : public phone_test::GameWorldTest, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        GameWorldTest::SetUp();
        eng::WindowSpec setup;
        setup.width = kW;
        setup.height = kH;
        setup.vsync = false;
        setup.gles = GetParam();
        ASSERT_TRUE(window.create(setup));
        renderer = std::make_unique<eng::FrameRenderer>();
        world->loadSceneNow(world->scenes().indexOf("garage-hub"));
        eng::GameObject* o = world->find("ShowroomReflectionCamera");
        ASSERT_NE(o, nullptr);
        reflection = o->getComponent<eng::Camera>();
        ASSERT_TRUE(reflection && reflection->targetTexture);
    }
    // Steps and draws frames of `dt` for `seconds`.
    void play(double seconds, float dt) {
        for (long i = 0; i < static_cast<long>(seconds / dt + 0.5); ++i) {
            world->step(dt);
            renderer->render(*world, kW, kH);
        }
    }

    eng::GlWindow window;
    std::unique_ptr<eng::FrameRenderer> renderer;
    eng::Camera* reflection = nullptr;
};

TEST_P(ShowroomReflectionTest, TheReflectionDrawsFivePicturesASecondAndShowsTheCar) {
    eng::RenderTexture& picture = *reflection->targetTexture;
    play(0.5, 1 / 60.0f);
    for (float dt : {1 / 60.0f, 1 / 144.0f}) {
        SCOPED_TRACE(dt);
        const long before = picture.drawnFrames();
        play(1.0, dt);
        EXPECT_NEAR(picture.drawnFrames() - before, 5, 1);
    }
    auto withCar = renderer->readTexture(picture);
    ASSERT_EQ(withCar.size(), static_cast<size_t>(picture.width) * picture.height * 4);
    if (const char* keep = std::getenv("SIDESTREET_SCENE_SHOT"))
        eng::savePng(keep, picture.width, picture.height, withCar);

    // Without the car the picture loses a good part of itself: the car was in it.
    MenuManager* menu = MenuManager::Instance;
    ASSERT_NE(menu, nullptr);
    eng::GameObject* car = menu->Cars[static_cast<size_t>(menu->CarIndex)].MainItem.get();
    ASSERT_TRUE(car && car->activeInHierarchy());
    car->setActive(false);
    const long drawnBefore = picture.drawnFrames();
    play(0.3, 1 / 60.0f);
    ASSERT_GT(picture.drawnFrames(), drawnBefore);
    auto without = renderer->readTexture(picture);
    long changed = 0;
    for (size_t i = 0; i < without.size(); i += 4) {
        int d = 0;
        for (size_t k = 0; k < 3; ++k) d += std::abs(withCar[i + k] - without[i + k]);
        changed += d > 60;
    }
    EXPECT_GT(changed, static_cast<long>(without.size() / 4 / 50)) << "the car covers over 2 % of it";
}

INSTANTIATE_TEST_SUITE_P(Contexts, ShowroomReflectionTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "GLES30" : "GL33"; });

}  // namespace
