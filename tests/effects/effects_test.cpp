// The small visual effects, each by its formula on a fake clock: texture scrolling, the sky
// matrix, spinning, moving and facing the camera, random colours, the reflection camera's
// frame limit, the pinch slider, the stop switches, root motion and the map of maps.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "game/effects/CameraEffects.h"
#include "game/effects/InputEffects.h"
#include "game/effects/MotionEffects.h"
#include "game/effects/MultiKeyDictionary.h"
#include "game/effects/TextureEffects.h"
#include "game/effects/UIMaskInvert.h"
#include "game/effects/vUseRootMotion.h"
#include "tests/support/fixture.h"

namespace {

using eng::Vec2;
using eng::Vec3;

// Builders shared by the tests below. The effects run on a World whose clock moves only by the
// steps a test asks for, so a rate times the elapsed time gives the expected number.
class EffectsTest : public testing_support::WorldTest {
  protected:
    // Two distinct materials fill the slots, so a test can see that an effect writes to its own
    // slot and leaves the neighbour alone.
    eng::MeshRenderer* quad(const char* name) {
        auto* r = world->createObject(name)->addComponent<eng::MeshRenderer>();
        r->mesh = eng::Mesh::plane(1, 1);
        r->sharedMaterials = {std::make_shared<eng::Material>("A"), std::make_shared<eng::Material>("B")};
        return r;
    }
    // No test hands this camera to an effect: the facing components have to find it for
    // themselves, which is why it carries the MainCamera tag.
    eng::Camera* camera(Vec3 at) {
        auto* o = world->createObject("Camera");
        o->tag = "MainCamera";
        o->transform().setPosition(at);
        return o->addComponent<eng::Camera>();
    }
};

TEST_F(EffectsTest, TexturesScrollByTheirFormulas) {
    auto* r = quad("Arrows");
    auto* offset = r->gameObject().addComponent<Offset>();
    // Slot 1 is chosen on purpose, since an effect that ignored the setting and wrote to slot 0
    // would fail both checks on this quad.
    offset->Material = 1;
    auto shared = std::make_shared<eng::Material>("Road");
    auto* side = world->createObject("Road")->addComponent<SideScroller>();
    side->carSpeed = 2;
    side->reflectiveMaterials = shared;
    auto* water = quad("Water");
    auto* anim = water->gameObject().addComponent<Animationtexture>();
    // Ten seconds at 0.5 per second backwards give -5, and a carSpeed of 2 gives 20. The
    // tolerances leave room for at least one 0.02 s step more or less: 0.01 for the slow
    // scrollers, 0.04 for the road.
    run(10, 0.02f);
    EXPECT_NEAR(r->material(1)->mainTextureOffset.x, -5, 0.03f);  // 0.5 per second, backwards
    EXPECT_FLOAT_EQ(r->material(0)->mainTextureOffset.x, 0);      // other slots untouched
    EXPECT_NEAR(shared->getTextureOffset("_MainTex").x, 20, 0.05f);
    EXPECT_NEAR(water->material(0)->getTextureOffset("_MainTex").x, -5, 0.03f);
    // While the renderer is off the offset keeps growing but is not shown.
    water->setEnabled(false);
    run(2, 0.02f);
    // Two more seconds at 0.5 take the component's own counter from -5 to -6, while the material
    // stays at the last value written before the renderer went off.
    EXPECT_NEAR(anim->uvOffset.x, -6, 0.03f);
    EXPECT_NEAR(water->material(0)->getTextureOffset("_MainTex").x, -5, 0.03f);
}

TEST_F(EffectsTest, TheSkyGetsItsRotationMatrix) {
    auto* skyObj = world->createObject("Sky");
    auto* sky = skyObj->addComponent<eng::Sky>();
    auto* rot = skyObj->addComponent<CubemapRotation>();
    rot->rotation = 90;
    run(0.1, 0.02f);
    eng::Mat4 m = sky->material->getMatrix("_Rotation");
    Vec3 up = m.transformDirection({0, 1, 0});
    // The absolute value leaves the sense of the turn open: up may land on +Z or -Z, but it must
    // lie wholly on that axis.
    EXPECT_NEAR(std::fabs(up.z), 1, 1e-4);  // 90 degrees about X lays the up axis along Z
    EXPECT_NEAR(up.y, 0, 1e-4);
    // Elements 12 to 14 hold the translation. Transforming a direction ignores them, so the checks
    // above would not notice a shift.
    EXPECT_NEAR(m.m[12] + m.m[13] + m.m[14], 0, 1e-6);  // no translation
}

TEST_F(EffectsTest, SpinMoveAndFaceTheCamera) {
    auto* spinner = world->createObject("Pickup");
    spinner->transform().setEulerAngles({0, 10, 0});
    spinner->addComponent<Rotate>();
    auto* mover = world->createObject("Boat")->addComponent<Movement>();
    mover->movementVector = {1, 0, -2};
    // The camera stands on the negative Z side of the sign at the origin, so facing it means a
    // forward of -1 along Z.
    auto* cam = camera({0, 0, -10});
    auto* sign = world->createObject("Sign");
    sign->transform().setPosition({0, 0, 0});
    sign->addComponent<LookAtCamera>();
    auto* once = world->createObject("Once");
    once->transform().setPosition({5, 0, 0});
    once->addComponent<LookAtCamera>()->lookOnlyOnAwake = true;
    auto* turner = world->createObject("Turner");
    // Pitch and roll start at values other than zero, so that overwriting them would show.
    turner->transform().setEulerAngles({20, 0, 5});
    turner->addComponent<RotateToCamera>();
    run(0.5, 0.02f);
    // Half a second turns the pickup from 10 to 60 degrees, which is 100 degrees per second. The
    // boat covers half of its movement vector, (0.5, 0, -1), in the same time.
    EXPECT_NEAR(spinner->transform().eulerAngles().y, 60, 0.1f);
    EXPECT_NEAR(mover->transform().position().x, 0.5f, 1e-3);
    EXPECT_NEAR(mover->transform().position().z, -1, 1e-3);
    EXPECT_NEAR(sign->transform().forward().z, -1, 1e-4);  // faces the camera behind it
    // The two kinds of facing need different changes: the sign reacts to where the camera stands,
    // the turner to the camera's own yaw. Moving it to the other side flips the sign's forward
    // from -1 to 1.
    cam->transform().setPosition({0, 0, 10});
    cam->transform().setEulerAngles({0, 135, 0});
    run(0.02, 0.02f);
    EXPECT_NEAR(sign->transform().forward().z, 1, 1e-4);  // follows every frame
    Vec3 first = once->transform().forward();
    EXPECT_NEAR(first.x, -5 / std::sqrt(125.0f), 1e-3);  // still the first frame's heading
    // Only the yaw is taken from the camera. The turner keeps its own pitch of 20 and roll of 5.
    Vec3 e = turner->transform().eulerAngles();
    EXPECT_NEAR(e.y, 135, 0.1f);
    EXPECT_NEAR(e.x, 20, 0.1f);
    EXPECT_NEAR(e.z, 5, 0.1f);
}

TEST_F(EffectsTest, WithoutACameraRotateToCameraSaysSoAndWaits) {
    eng::LogCapture log;
    auto* turner = world->createObject("Turner");
    turner->transform().setEulerAngles({0, 30, 0});
    turner->addComponent<RotateToCamera>();
    // Several frames pass without a camera, so the component has to survive repeated updates and
    // not just its first one. The yaw must stay at the 30 degrees set above.
    run(0.1, 0.02f);
    EXPECT_TRUE(log.contains("main camera was not found"));
    EXPECT_NEAR(turner->transform().eulerAngles().y, 30, 0.01f);
}

TEST_F(EffectsTest, ChangeColorPaintsARandomOpaqueColour) {
    auto* r = quad("Ball");
    r->gameObject().addComponent<ChangeColor>()->renderer = r;
    frame();
    eng::Color c = r->material(0)->color();
    EXPECT_FLOAT_EQ(c.a, 1);
    EXPECT_FALSE(c.r == 1 && c.g == 1 && c.b == 1);
    for (float v : {c.r, c.g, c.b}) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 1);
    }
}

TEST_F(EffectsTest, TheReflectionCameraDrawsFiveFramesASecondHoweverFastTheGameRuns) {
    auto* cam = world->createObject("Reflection")->addComponent<eng::Camera>();
    cam->gameObject().addComponent<ReflectionCamLimiter>()->FPS = 5;
    // Two seconds are 60 frames at the first step and 240 at the second, yet both must draw about
    // 2 x 5 = 10. The margin of one covers where in the limiter's interval the count begins.
    for (float dt : {1 / 30.0f, 1 / 120.0f}) {
        SCOPED_TRACE(dt);
        // The counter runs on through both rounds, so each round measures the difference from its
        // own start.
        long before = cam->renderedFrames();
        for (int i = 0; i < static_cast<int>(std::lround(2 / dt)); ++i) {
            frame(dt);
            // The limiter holds the rate by switching the camera off between draws, so a frame
            // counts only while the camera is enabled.
            if (cam->isActiveAndEnabled()) cam->notifyRendered();  // what the renderer does
        }
        EXPECT_NEAR(cam->renderedFrames() - before, 10, 1);
    }
    auto* fov = world->createObject("FovUI")->addComponent<DragDemoSceneUIScript>();
    auto* slider = world->createObject("Slider")->addComponent<eng::Slider>();
    // The range is widened before the value is set, because 75 lies outside the slider's default
    // range, which ends at 1.
    slider->maxValue = 120;
    slider->setValue(75);
    fov->reflectionCam = cam;
    fov->slider = slider;
    fov->UpdateSliderValue();
    EXPECT_FLOAT_EQ(cam->fieldOfView, 75);
}

TEST_F(EffectsTest, PinchingMovesTheSliderAThousandthPerPixelWithinItsRange) {
    auto& in = eng::Input::ensure(*world);
    // With the mouse kept out of it, the two fingers put down below are the only touches.
    in.mouseAsTouch = false;
    auto* slider = world->createObject("Zoom")->addComponent<eng::Slider>();
    slider->setValue(0.5f);
    world->createObject("Pinch")->addComponent<PinchSliderController>()->slider = slider;
    in.touchDown(0, {800, 500});
    in.touchDown(1, {1000, 500});
    // This frame lets the controller see both fingers at rest, 200 px apart, before they move.
    frame();
    in.touchMove(0, {700, 500});
    in.touchMove(1, {1100, 500});  // 200 px wider
    // The gap goes from 200 to 400 px, and 200 thousandths added to 0.5 make 0.7.
    frame();
    EXPECT_NEAR(slider->value(), 0.7f, 1e-4);
    in.touchMove(0, {100, 500});
    // The gap grows from 400 to 1700 px, which would add 1.3 and take the slider to 2.0 if the
    // range did not stop it.
    in.touchMove(1, {1800, 500});
    frame();
    EXPECT_FLOAT_EQ(slider->value(), 1);  // never past the maximum
    in.touchUp(1, {1800, 500});
    frame();
    in.touchMove(0, {0, 500});
    frame();
    EXPECT_FLOAT_EQ(slider->value(), 1);  // one finger does nothing
}

TEST_F(EffectsTest, StopSwitchesEnableTheColliderAndPauseTheTween) {
    for (bool claimed : {true, false}) {
        auto* o = world->createObject("Reward");
        auto* box = o->addComponent<eng::BoxCollider>();
        // The collider starts off and the tween starts playing, so both effects of the switch are
        // visible as changes. Each round uses a new object, which keeps one switch from passing on
        // the other's work.
        box->setEnabled(false);
        auto* tween = o->addComponent<eng::Tween>();
        tween->play();
        if (claimed)
            o->addComponent<claimed_stop>()->stoper();
        else
            o->addComponent<stop_clicked>()->stop_click();
        EXPECT_TRUE(box->enabled());
        EXPECT_FALSE(tween->isPlaying());
    }
}

TEST_F(EffectsTest, RootMotionMovesOnlyInItsState) {
    auto* o = world->createObject("Runner");
    auto* anim = o->addComponent<eng::Animator>();
    // Root motion is given per state as a velocity, here 2 units per second along Z. The
    // component's state name must match the key for it to apply.
    anim->rootMotion = {{"Vault", {0, 0, 2}}};
    auto* rm = o->addComponent<vUseRootMotion>();
    rm->state = "Vault";
    run(0.5, 0.02f);
    EXPECT_FLOAT_EQ(o->transform().position().z, 0);  // idle: no root motion
    anim->play("Vault");
    run(0.5, 0.02f);
    // Half a second at 2 units per second is 1 unit. The tolerance is a little more than one step,
    // 2 x 0.02 = 0.04.
    EXPECT_NEAR(o->transform().position().z, 1, 0.05f);
}

TEST(MultiKeyDictionaryTest, LookingUpAnAbsentKeyAddsAnEmptyInnerMap) {
    MultiKeyDictionary<std::string, int, float> d;
    d["a"][1] = 2.5f;
    EXPECT_TRUE(d.ContainsKey("a", 1));
    EXPECT_FALSE(d.ContainsKey("a", 2));
    EXPECT_FALSE(d.ContainsKey("b", 1));
    // Count is the number of outer keys. It is still 1 here, so asking ContainsKey about the
    // absent "b" added nothing, unlike the index operator below.
    EXPECT_EQ(d.Count(), 1u);
    EXPECT_TRUE(d["b"].empty());
    EXPECT_EQ(d.Count(), 2u);
}

TEST(UIMaskInvertTest, EachRequestGivesAFreshNotEqualStencilCopy) {
    UIMaskInvert image;
    // Two requests in a row must give two objects, so a caller that changes its copy does not
    // change another's.
    auto a = image.materialForRendering(), b = image.materialForRendering();
    EXPECT_NE(a, b);
    EXPECT_EQ(a->getInt("_StencilComp"), 6);
    // The second argument is what getInt returns for a property that is not set. Getting -1 back
    // shows that the comparison was written to the copies and the base material was left alone.
    EXPECT_EQ(image.baseMaterial->getInt("_StencilComp", -1), -1);
}

}  // namespace
