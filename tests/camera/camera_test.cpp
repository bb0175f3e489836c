// The cameras: limits, smoothing and hand-overs of the garage orbit camera, the showcase and
// menu cameras and the small follow cameras; the collider that keeps a camera in front of
// walls; the virtual camera brain.
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/virtual_camera.h"
#include "game/camera/CameraMath.h"
#include "game/camera/CustomCamera.h"
#include "game/camera/ShowcaseCameras.h"
#include "game/camera/SmallCameras.h"
#include "game/garage/TargetChanger.h"
#include "tests/support/fixture.h"

namespace {

using eng::Quat;
using eng::Vec3;

class CameraTest : public testing_support::WorldTest {
  protected:
    eng::GameObject* at(const std::string& name, Vec3 p, float yaw = 0) {
        auto* o = world->createObject(name);
        o->transform().setPosition(p);
        o->transform().setEulerAngles({0, yaw, 0});
        return o;
    }
    eng::GameObject* wall(Vec3 center, Vec3 size, bool trigger = false) {
        auto* o = at("Wall", center);
        auto* box = o->addComponent<eng::BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        box->refreshShape();  // the collider is already in the world: the size must reach it
        return o;
    }
    eng::PointerEventData drag(float dx, float dy) {
        eng::PointerEventData e;
        e.delta = {dx, dy};
        return e;
    }
};

// ---------------------------------------------------------------- CustomCamera

TEST_F(CameraTest, GarageOrbitFollowsDragsWithinItsLimits) {
    auto* car = at("Car", {0, 0, 0});
    auto* rig = at("Rig", {0, 2, -6});
    auto* camObj = world->createObject("Cam", rig);
    auto* cam = camObj->addComponent<eng::Camera>();
    cam->fieldOfView = 40;
    auto* c = rig->addComponent<CustomCamera>();
    c->playerCar = car;
    auto* relay = world->createObject("DragArea")->addComponent<UIDrag>();
    relay->Camera = c;

    relay->onDrag(drag(100, 100));
    EXPECT_FLOAT_EQ(c->orbitX, 5);
    EXPECT_FLOAT_EQ(c->orbitY, -5);
    EXPECT_TRUE(relay->pressed());
    relay->onEndDrag(drag(0, 0));
    EXPECT_FALSE(relay->pressed());
    for (int i = 0; i < 10; ++i) c->OnDrag(drag(0, 100));  // far down: stops at the limit
    frame();
    EXPECT_FLOAT_EQ(c->orbitY, -20);
    for (int i = 0; i < 30; ++i) c->OnDrag(drag(0, -100));
    frame();
    EXPECT_FLOAT_EQ(c->orbitY, 80);
    struct Wrap {
        float in, out;
    } wraps[] = {{370, 10}, {-370, -10}, {200, 200}};
    for (auto w : wraps) {
        c->orbitX = w.in;
        frame();
        EXPECT_FLOAT_EQ(c->orbitX, w.out) << w.in;
    }
    c->DragOff = true;
    c->OnDrag(drag(500, 500));
    EXPECT_FLOAT_EQ(c->orbitX, 200);

    // The view eases to the construction value 60, not to normalFOV, and keeps framing the car.
    run(3);
    EXPECT_NEAR(cam->fieldOfView, 60, 0.1f);
    // Six units out plus two up, and looking at the car but for the small downward tilt.
    Vec3 toCar = car->transform().position() - rig->transform().position();
    EXPECT_GT(toCar.length(), 5.5f);
    EXPECT_LT(toCar.length(), 8.5f);
    EXPECT_GT(dot(rig->transform().forward(), toCar.normalized()), std::cos(15 * eng::kDeg2Rad));
}

TEST_F(CameraTest, GarageCameraHandsOverToTheIntroAndToTheShowcaseDrift) {
    auto* car = at("Car", {0, 0, 0});
    auto* rig = at("Rig", {0, 2, -6});
    auto* camObj = world->createObject("Cam", rig);
    auto* cam = camObj->addComponent<eng::Camera>();
    auto* drift = camObj->addComponent<CameraRotation>();
    drift->setEnabled(false);
    auto* intro = world->createObject("Intro");
    intro->setActive(false);
    auto* c = rig->addComponent<CustomCamera>();
    c->playerCar = car;
    c->AnimatedCamera = intro;
    frame();
    ASSERT_EQ(c->thisCam.get(), cam);

    c->StartCameraAnimation();
    EXPECT_FALSE(cam->enabled());
    EXPECT_TRUE(intro->activeSelf());
    run(4.9);
    EXPECT_TRUE(intro->activeSelf());
    run(0.2);
    EXPECT_TRUE(cam->enabled());
    EXPECT_FALSE(intro->activeSelf());

    // Hidden camera: its object goes on the next frame, the rig still follows the car.
    c->ToggleCamera(false);
    frame();
    EXPECT_FALSE(camObj->activeSelf());
    car->transform().setPosition({10, 0, 0});
    run(0.5);
    EXPECT_GT(rig->transform().position().x, 5);

    c->ToggleCamera(true);
    frame();
    c->FinalCameraAnimation();
    EXPECT_TRUE(drift->enabled());
    EXPECT_FALSE(c->enabled());
}

// ---------------------------------------------------------------- showcase cameras

TEST_F(CameraTest, AutoCameraStepsLegsFrameByFrameAndWrapsItsAngles) {
    auto* o = at("Auto", {0, 0, 0});
    auto* a = o->addComponent<AutoCamera>();
    a->initX = 0, a->initY = 2, a->initZ = 0;
    frame();  // first frame: the control points and the first increment, then one step
    ASSERT_EQ(a->ControlPoints.size(), 3u);
    EXPECT_FLOAT_EQ(a->moveX, 10 / 100.0f);
    EXPECT_FLOAT_EQ(a->moveY, 20 / 100.0f);
    for (int f = 2; f <= 100; ++f) frame();
    EXPECT_EQ(a->posIndex.start, 0);
    frame();  // frame 101: the second leg
    EXPECT_EQ(a->posIndex.start, 1);
    EXPECT_EQ(a->posIndex.end, 2);
    EXPECT_FLOAT_EQ(a->moveY, -20 / 100.0f);
    for (int f = 102; f <= 359; ++f) frame();
    EXPECT_EQ(a->angleZ, 359);
    frame();
    EXPECT_EQ(a->angleZ, 0);
}

// With a subject the same legs travel with the subject, circling it, and the camera keeps
// looking at it while it rolls about its line of sight; a restart begins the loop again.
TEST_F(CameraTest, AutoCameraWithASubjectCirclesItAndKeepsItInView) {
    auto* car = at("Car", {50, 0, 50});
    auto* o = at("Drone", {0, 0, 0});
    auto* a = o->addComponent<AutoCamera>();
    a->subject = car;
    a->initX = -4, a->initY = 7, a->initZ = 0;
    a->secondPoint = {-3, 13, -3};
    a->thirdPoint = {-5, 13, 0};
    float minHeight = 1e9f, maxHeight = 0, minSide = 1e9f, maxSide = 0;
    for (int f = 0; f < 2000; ++f) {
        if (f % 7 == 0) car->transform().setPosition(car->transform().position() + Vec3{0.3f, 0, 0});
        frame();
        Vec3 d = car->transform().position() - o->transform().position();
        ASSERT_GT(dot(o->transform().forward(), d.normalized()), 0.999f) << "frame " << f;
        minHeight = std::min(minHeight, -d.y), maxHeight = std::max(maxHeight, -d.y);
        float side = eng::Vec2{d.x, d.z}.length();
        minSide = std::min(minSide, side), maxSide = std::max(maxSide, side);
    }
    EXPECT_GT(minHeight, 5.5f);
    EXPECT_LT(maxHeight, 15.0f);
    EXPECT_GT(minSide, 2.0f);
    EXPECT_LT(maxSide, 8.0f);
    // Rolled by the angle it steps, about the view axis.
    Vec3 up = o->transform().up();
    Vec3 level = Quat::lookRotation(o->transform().forward()) * Vec3::up();
    EXPECT_NEAR(std::acos(std::clamp(dot(up, level), -1.0f, 1.0f)) * eng::kRad2Deg,
                std::min(a->angleZ, 360 - a->angleZ), 1.0f);
    // A paused game holds the picture.
    const Vec3 still = o->transform().position();
    world->time().setTimeScale(0);
    frame();
    EXPECT_EQ(o->transform().position(), still);
    world->time().setTimeScale(1);
    a->restart();
    frame();
    Vec3 first = o->transform().position() - car->transform().position();
    EXPECT_NEAR(first.y, 7 + 6 / 100.0f, 1e-3f);
    EXPECT_EQ(a->posIndex.start, 0);
    EXPECT_EQ(a->ControlPoints.size(), 3u);
}

TEST_F(CameraTest, ChaseCameraWaitsForItsSwitchAndTurnsTheShortWay) {
    auto* target = at("Target", {0, 0, 0}, 270);
    auto* camObj = at("Cam", {0, 2, -5});
    auto* c = camObj->addComponent<CameraController>();
    c->target = target;
    run(0.5);
    EXPECT_EQ(camObj->transform().position(), (Vec3{0, 2, -5}));
    c->setBool(false);  // either argument switches it on
    frame();
    // From yaw 0 towards 270 the short way is -90: the camera swings to negative yaw, which
    // puts it on the +x side behind a target that faces -x.
    Vec3 p = camObj->transform().position();
    EXPECT_GT(p.x, 0.0f);
    run(5);
    EXPECT_NEAR(camObj->transform().position().x, 5, 0.05f);
    EXPECT_NEAR(camObj->transform().position().y, 2, 0.05f);
}

TEST_F(CameraTest, TouchOrbitIgnoresStillTouchesAndTurnsWithMovesAndTheSecondaryButton) {
    auto& in = eng::Input::ensure(*world);
    in.simulateMouseWithTouches = false;
    auto* target = at("Target", {0, 0, 0});
    auto* camObj = at("Cam", {0, 0, -5});
    auto* o = camObj->addComponent<TouchCameraOrbit>();
    o->target = target;
    frame();
    const float x0 = o->x;
    in.touchDown(3, {500, 500});
    frame();  // just began
    frame();  // held still
    EXPECT_FLOAT_EQ(o->x, x0);
    in.touchMove(3, {520, 500});
    frame();
    EXPECT_NEAR(o->x - x0, 20 * 250 * 0.01f, 1e-3f);
    in.touchUp(3, {520, 500});
    frame();
    for (int i = 0; i < 100; ++i) {  // pitch stays within its limits
        in.touchDown(4, {500, 500});
        frame();
        in.touchMove(4, {500, 100});
        frame();
        in.touchUp(4, {500, 100});
        frame();
    }
    EXPECT_FLOAT_EQ(o->y, 80);
    const float x1 = o->x;
    in.mouseButton(1, true);
    in.mouseMove({100, 0});
    frame();
    EXPECT_GT(o->x, x1);
    EXPECT_NEAR((camObj->transform().position() - target->transform().position()).length(), 5, 1e-3f);
}

TEST_F(CameraTest, IsoCameraSlidesOverTheGroundAndKeepsItsHeight) {
    auto* player = at("Player", {20, 30, 10});
    auto* camObj = at("Cam", {0, 12, 0});
    auto* iso = camObj->addComponent<IsoCamera>();
    iso->player = player;
    frame();
    // Gap (15, 10) over a maximum distance of 2, at speed 10: 5 per second of the gap.
    EXPECT_NEAR(camObj->transform().position().x, 15 * 5 * 0.01f, 1e-4f);
    run(5);
    EXPECT_NEAR(camObj->transform().position().x, 15, 0.01f);
    EXPECT_NEAR(camObj->transform().position().z, 10, 0.01f);
    EXPECT_FLOAT_EQ(camObj->transform().position().y, 12);
}

// ---------------------------------------------------------------- small cameras

TEST_F(CameraTest, PlayerRotateClampsItsPitchAndSwitchesAutoRotation) {
    struct Case {
        float in, out;
    } cases[] = {{-370, -10}, {400, 40}, {50, 50}, {-30, -20}};
    for (auto c : cases) EXPECT_FLOAT_EQ(PlayerRotate::ClampAngle(c.in, -20, 80), c.out) << c.in;

    auto& in = eng::Input::ensure(*world);
    auto* target = at("Driver", {0, 1, 0});
    auto* camObj = at("Cam", {0, 1, -3});
    auto* r = camObj->addComponent<PlayerRotate>();
    r->target = target;
    r->dtextance = 3;
    frame();
    for (int i = 0; i < 60; ++i) {  // a long drag upwards and downwards
        in.touchDown(2, {500, 100});
        frame();
        in.touchMove(2, {500, 1000});
        frame();
        in.touchUp(2, {500, 1000});
        frame();
        EXPECT_GE(r->rotationXAxis, -20);
        EXPECT_LE(r->rotationXAxis, 80);
    }
    EXPECT_NEAR((camObj->transform().position() - target->transform().position()).length(), 3, 1e-3f);

    // Shift held: fast rotation; released: off again. After "r" only back to normal speed.
    in.key("left shift", true);
    frame();
    EXPECT_TRUE(r->autoRotateOn);
    EXPECT_FLOAT_EQ(r->autoRotateSpeed, 5);
    in.key("left shift", false);
    frame();
    EXPECT_FALSE(r->autoRotateOn);
    in.key("r", true);
    frame();
    in.key("r", false);
    frame();
    EXPECT_TRUE(r->autoRotateOn);
    in.key("left shift", true);
    frame();
    in.key("left shift", false);
    frame();
    EXPECT_TRUE(r->autoRotateOn);
    EXPECT_FLOAT_EQ(r->autoRotateSpeed, 1);
}

// The wall guard leaves the camera outside what it strikes: in front of the struck face
// without a target; with one, in front of the blocking wall's face turned to the target (also
// from inside the wall), and walls beyond the target or trigger volumes do not move it.
TEST_F(CameraTest, CameraAvoidKeepsTheCameraOutOfWalls) {
    auto* vcam = at("VCam", {0, 1, 0});
    auto* avoid = world->createObject("Avoid")->addComponent<CameraAvoid>();
    avoid->virtualCamera = vcam;
    run(0.1);
    EXPECT_EQ(vcam->transform().position(), (Vec3{0, 1, 0}));  // nothing ahead
    auto* far = wall({0, 1, 10}, {10, 10, 1});
    run(0.05);
    EXPECT_NEAR(vcam->transform().position().z, 9.5f - 0.5f, 1e-3f);  // in front of the struck face

    world->destroy(far);
    frame();
    auto* car = at("Car", {0, 1, 20});
    car->addComponent<eng::BoxCollider>()->size = {2, 2, 4};  // the target's body is no wall
    avoid->target = car;
    avoid->triggers = eng::QueryTriggerInteraction::Ignore;
    wall({0, 1, 30}, {10, 10, 1});       // beyond the target
    wall({0, 1, 5}, {10, 10, 1}, true);  // a trigger volume
    vcam->transform().setPosition({0, 1, 0});
    run(0.05);
    EXPECT_EQ(vcam->transform().position(), (Vec3{0, 1, 0}));
    wall({0, 1, 12}, {10, 10, 1});  // between: faces at z 11.5 and 12.5
    run(0.05);
    EXPECT_NEAR(vcam->transform().position().z, 13.0f, 1e-3f);
    EXPECT_NEAR(vcam->transform().position().y, 1, 1e-3f);
    vcam->transform().setPosition({0, 1, 12.2f});  // inside the wall
    frame();
    EXPECT_NEAR(vcam->transform().position().z, 13.0f, 1e-3f);
}

// The chase camera's collider: an obstacle between the look-at target and the camera pulls
// the camera onto the obstacle's face towards the target; a trigger volume does not.
TEST_F(CameraTest, TheVirtualCameraColliderPullsTheCameraInFrontOfWalls) {
    auto* target = at("Car", {0, 1, 0});
    target->addComponent<eng::BoxCollider>()->size = {2, 2, 4};  // the target's own body is no wall
    auto* camObj = at("Chase", {0, 1, -10});
    auto* vcam = camObj->addComponent<eng::VirtualCamera>();
    vcam->lookAt = target;
    camObj->addComponent<MyVCamCollider>();
    EXPECT_EQ(vcam->solve(0.01f).finalPosition(), (Vec3{0, 1, -10}));
    auto* sensor = wall({0, 1, -3}, {6, 6, 1}, true);
    run(0.05);
    EXPECT_EQ(vcam->solve(0.01f).finalPosition(), (Vec3{0, 1, -10}));
    world->destroy(sensor);
    wall({0, 1, -6}, {6, 6, 1});
    run(0.05);
    const eng::CameraState& s = vcam->solve(0.01f);
    EXPECT_NEAR(s.finalPosition().z, -5.5f, 1e-3f);
    EXPECT_EQ(s.rawPosition, (Vec3{0, 1, -10}));
    // It still looks at the target from the corrected place.
    EXPECT_NEAR((s.rawOrientation * Vec3::forward()).z, 1, 1e-3f);
}

TEST_F(CameraTest, TheBrainBlendsToTheLiveCameraAndBackToItsRig) {
    auto* rig = at("Rig", {0, 0, 0});
    auto* camObj = world->createObject("Camera", rig);
    camObj->addComponent<eng::Camera>();
    auto* brain = camObj->addComponent<eng::CameraBrain>();
    brain->blendTime = 1;
    auto* view = at("View", {10, 0, 0});
    auto* vcam = view->addComponent<eng::VirtualCamera>();
    brain->cameras.push_back(vcam);
    view->setActive(false);
    frame();
    view->setActive(true);
    run(0.5);
    float half = camObj->transform().position().x;
    EXPECT_GT(half, 2);
    EXPECT_LT(half, 8);
    run(0.6);
    EXPECT_NEAR(camObj->transform().position().x, 10, 1e-3f);
    view->setActive(false);
    run(1.1);
    EXPECT_NEAR(camObj->transform().position().x, 0, 1e-3f);
    EXPECT_EQ(camObj->transform().localPosition(), (Vec3{0, 0, 0}));
}

TEST_F(CameraTest, TheMainCarButtonKeepsTheFollowCameraOnForTwoSeconds) {
    auto* camObj = at("GarageCam", {0, 2, -6});
    auto* follow = camObj->addComponent<SmoothFollow>();
    auto* mover = camObj->addComponent<CameraMover>();
    auto* changer = camObj->addComponent<TargetChanger>();
    auto* tyre = at("Tyre", {1, 0.4f, 1});
    tyre->addComponent<TargetValues>()->tempPos = {1, 0.4f, 1};
    auto* car = at("MainCar", {0, 0.6f, 0});
    car->addComponent<TargetValues>()->tempPos = {0, 0.6f, 0};
    changer->Tyre = tyre;
    changer->MainCar = car;
    follow->setEnabled(false);
    changer->TyreBtn();
    EXPECT_TRUE(follow->enabled());
    EXPECT_FALSE(mover->enabled());
    run(3);
    Vec3 f = camObj->transform().forward();
    Vec3 want = (Vec3{1, 0.4f, 1} - Vec3{0, 2, -6}).normalized();
    EXPECT_NEAR(f.x, want.x, 0.02f);  // turned to the tyre
    changer->MainCarBtn();
    run(1.9);
    EXPECT_TRUE(follow->enabled());
    run(0.2);
    EXPECT_FALSE(follow->enabled());
    EXPECT_TRUE(mover->enabled());
}

}  // namespace
