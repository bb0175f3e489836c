// Sun shadows drawn for real (needs a display): a pillar darkens the ground on its far side
// from the sun at quality 1 and 2, quality 0 draws no shadow map at all, and the shadow stays
// put while the camera moves.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "engine/core/world.h"
#include "engine/platform/gl_window.h"
#include "engine/platform/renderer.h"
#include "engine/render/camera.h"
#include "engine/render/renderers.h"
#include "tests/platform/draw_fixture.h"

namespace {

using namespace eng;

constexpr int kW = 480, kH = 270;

class ShadowDrawTest : public testing_support::DrawTest {
  protected:
    ShadowDrawTest() : DrawTest(kW, kH) {}
    void SetUp() override {
        DrawTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        cam->transform().setPosition({14, 14, 2});
        cam->transform().lookAt({0, 0, 2});
        // The sun high in the south-west-ish: the pillar's shadow falls towards +Z.
        world->createObject("Sun")->addComponent<Light>()->transform().setEulerAngles({50, 0, 0});
        auto grey = std::make_shared<Material>("Ground");
        grey->setColor({0.7f, 0.7f, 0.7f, 1});
        auto* ground = world->createObject("Ground")->addComponent<MeshRenderer>();
        ground->mesh = Mesh::plane(60, 60);
        ground->sharedMaterials = {grey};
        auto* pillar = world->createObject("Pillar");
        pillar->transform().setPosition({0, 2, 0});
        auto* r = pillar->addComponent<MeshRenderer>();
        r->mesh = Mesh::box({1.5f, 4, 1.5f});
        r->sharedMaterials = {grey};
    }
};

TEST_F(ShadowDrawTest, QualityDecidesWhetherThePillarCastsAShadow) {
    const Vec3 behind{0, 0, 3}, open{3, 0, 3};  // in the shadow / in the sun
    for (int quality : {0, 1, 2}) {
        SCOPED_TRACE(quality);
        world->app().qualityLevel = quality;
        int shaded = brightness(behind), lit = brightness(open);
        const auto& stats = renderer->stats();
        if (quality == 0) {
            EXPECT_EQ(stats.shadowDrawCalls, 0);
            EXPECT_NEAR(shaded, lit, 6);
        } else {
            EXPECT_GT(stats.shadowDrawCalls, 0);
            EXPECT_LT(shaded + 90, lit);
        }
    }
}

TEST_F(ShadowDrawTest, TheShadowStaysOnTheGroundWhileTheCameraMoves) {
    world->app().qualityLevel = 2;
    for (float z : {0.0f, 0.37f, 1.9f, 3.3f}) {
        SCOPED_TRACE(z);
        cam->transform().setPosition({14, 14, z});
        cam->transform().lookAt({0, 0, z});
        EXPECT_LT(brightness({0, 0, 3}) + 90, brightness({3, 0, 3}));
        // Beside the pillar, out of its shadow, the ground is lit whatever the camera does.
        EXPECT_NEAR(brightness({2, 0, 3}), brightness({3, 0, 3}), 12);
    }
}

}  // namespace
