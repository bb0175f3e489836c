// Particles and skid marks drawn for real (needs a display): a puff of smoke brightens the
// pixels it covers from quality 1 and is not drawn at all at quality 0; a skid mark darkens
// the ground under it; small things far away are left out at quality 0.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/world.h"
#include "engine/platform/gl_window.h"
#include "engine/platform/renderer.h"
#include "engine/render/camera.h"
#include "engine/render/particles.h"
#include "engine/render/renderers.h"
#include "tests/platform/draw_fixture.h"

namespace {

using namespace eng;

constexpr int kW = 320, kH = 180;

class EffectsDrawTest : public testing_support::DrawTest {
  protected:
    EffectsDrawTest() : DrawTest(kW, kH) {}
    void SetUp() override {
        DrawTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        cam->clearFlags = CameraClear::SolidColor;
        cam->backgroundColor = {0.1f, 0.1f, 0.1f, 1};
        cam->transform().setPosition({0, 3, -6});
        cam->transform().lookAt({0, 0, 0});
    }
};

TEST_F(EffectsDrawTest, SmokeShowsFromQualityOneOnly) {
    auto* ps = world->createObject("Smoke")->addComponent<ParticleSystem>();
    ps->startSpeed = 0;
    ps->gravity = {};
    ps->emitRadius = 0;
    ps->lifetime = 100;
    ps->startSize = ps->endSize = 1.5f;
    ps->startColor = ps->endColor = {1, 1, 1, 0.8f};
    for (int quality : {0, 1, 2}) {
        SCOPED_TRACE(quality);
        world->app().qualityLevel = quality;
        ps->emit(1);
        int lit = brightness({0, 0, 0});
        if (quality == 0) {
            EXPECT_EQ(renderer->stats().particles, 0);
            EXPECT_LT(lit, 90);  // the background alone
        } else {
            EXPECT_EQ(renderer->stats().particles, 1);
            EXPECT_GT(lit, 450);
        }
        ps->clear();
    }
}

// Street furniture on a layer the camera stops drawing at 100 m: quality 0 draws it only to half
// that distance, the other levels to the full 100 m.
TEST_F(EffectsDrawTest, QualityZeroDrawsSmallThingsOnlyCloseBy) {
    constexpr int kProps = 8;
    cam->layerCullDistances[kProps] = 100;
    cam->farClipPlane = 500;
    cam->transform().setPosition({0, 1, 0});
    cam->transform().setEulerAngles({0, 0, 0});
    auto white = std::make_shared<Material>("Prop", ShaderKind::Unlit);
    std::vector<MeshRenderer*> props;
    for (float z : {30.0f, 80.0f}) {
        auto* o = world->createObject("Prop");
        o->layer = kProps;
        o->transform().setPosition({0, 1, z});
        o->transform().setLocalScale({z / 10, z / 10, 1});
        auto* r = o->addComponent<MeshRenderer>();
        r->mesh = Mesh::box();
        r->sharedMaterials = {white};
        props.push_back(r);
    }
    // Static renderers are left out before the cameras look at them; the same ones show.
    for (bool still : {false, true}) {
        for (auto* r : props) r->isStatic = still;
        for (int quality : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << "quality " << quality << (still ? " static" : ""));
            world->app().qualityLevel = quality;
            brightness({0, 1, 30});
            EXPECT_EQ(renderer->stats().visibleRenderers, quality == 0 ? 1 : 2);
            EXPECT_GT(brightness({0, 1, 30}), 600);
        }
    }
}

TEST_F(EffectsDrawTest, SkidMarksDarkenTheGround) {
    auto ground = std::make_shared<Material>("Ground", ShaderKind::Unlit);
    ground->setColor({0.8f, 0.8f, 0.8f, 1});
    auto* r = world->createObject("Ground")->addComponent<MeshRenderer>();
    r->mesh = Mesh::plane(20, 20);
    r->sharedMaterials = {ground};
    int before = brightness({0, 0, 0});
    auto* marks = world->createObject("Marks")->addComponent<SkidMarks>();
    marks->addPoint(0, {0, 0, -2}, {0, 1, 0}, 0.5f, 1);
    marks->addPoint(0, {0, 0, 2}, {0, 1, 0}, 0.5f, 1);
    EXPECT_LT(brightness({0, 0, 0}) + 300, before);
    EXPECT_NEAR(brightness({1.5f, 0, 0}), before, 6);  // beside the mark
}

}  // namespace
