/*
 * Drives four independent cameras that share no state, writing to their own transforms frame by
 * frame. AutoCamera advances by a fixed move per update, so its pace follows the frame count,
 * while the other three scale by the frame time. AutoCamera and IsoCamera work in the update,
 * CameraController and TouchCameraOrbit in the late update, where they read the place the target
 * has by then. A follower whose target or player is unset leaves its transform alone.
 */
#include "game/camera/ShowcaseCameras.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/ui_events.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/camera/CameraMath.h"

using eng::Quat;
using eng::Vec3;

// ---------------------------------------------------------------- AutoCamera

void AutoCamera::computeIncrement() {
    // Splits the current leg into `step` equal moves; without points or with a zero `step` the
    // move is zero, which also avoids dividing by zero. The default first leg, (0, 0, 0) to (10,
    // 22, 10) in 100 steps, gives (0.1, 0.22, 0.1) per update.
    int n = static_cast<int>(ControlPoints.size());
    if (n == 0 || step == 0) {
        posIncreament = {};
        return;
    }
    Vec3 d = ControlPoints[posIndex.end % n].Position - ControlPoints[posIndex.start % n].Position;
    float s = static_cast<float>(step);
    posIncreament = {d.x / s, d.y / s, d.z / s};
}

// Appends its three points to whatever the list holds, which is why restart() clears the list
// first. `begun_` keeps onStart() from adding them again when restart() ran before it.
void AutoCamera::begin() {
    ControlPoints.push_back({Vec3{(float)initX, (float)initY, (float)initZ}, Quat::identity()});
    ControlPoints.push_back({secondPoint, Quat::identity()});
    ControlPoints.push_back({thirdPoint, Quat::identity()});
    moveX = moveY = moveZ = 0;
    angleX = angleY = angleZ = 0;
    posIncreament = {};
    posIndex = {0, 1};
    computeIncrement();
    offset_ = ControlPoints.front().Position;
    begun_ = true;
}

void AutoCamera::onStart() {
    if (!begun_) begin();
}

void AutoCamera::restart() {
    ControlPoints.clear();
    stepIndex = 1;
    begin();
}

void AutoCamera::onUpdate() {
    // Framing a subject in the game, the camera stands still with the game (paused, an
    // overlay holding the clock), as every other view does.
    if (subject && world().time().deltaTime() <= 0) return;
    int old = stepIndex++;
    // On the first leg with `step` 100, updates 1 to 100 move along it and the 101st finds `old`
    // at 101 and takes the next pair. The modulo closes the path: three points give legs 0-1, 1-2
    // and 2-0.
    if (step < old) {
        int n = static_cast<int>(ControlPoints.size());
        if (n > 0) {
            posIndex.start = (posIndex.start + 1) % n;
            posIndex.end = (posIndex.start + 1) % n;
        }
        computeIncrement();
        stepIndex = 1;
    }
    moveX = posIncreament.X;
    moveY = posIncreament.Y;
    moveZ = posIncreament.Z;
    eng::Transform& t = transform();
    eng::GameObject* s = subject.get();
    // With a subject the move goes into `offset_`, not the position, so a correction made to the
    // camera's place afterwards does not build up from update to update.
    if (s)
        offset_ = offset_ + Quat::angleAxis((float)angleY, Vec3::up()) * Vec3{moveX, moveY, moveZ};
    else
        t.translate(t.rotation() * Vec3{moveX, moveY, moveZ});
    angleX = (angleX + 1) % 360;
    t.setLocalRotation(Quat::angleAxis((float)angleX, Vec3::right()));
    angleY = (angleY + 1) % 360;
    t.setLocalRotation(Quat::angleAxis((float)angleY, Vec3::up()));
    angleZ = (angleZ + 1) % 360;
    t.setLocalRotation(Quat::angleAxis((float)angleZ, Vec3::forward()));
    if (!s) return;
    const Vec3 centre = s->transform().position();
    const Vec3 at = centre + offset_;
    t.setPosition(at);
    // With the camera on top of the subject there is no direction to look along, so the rotation
    // set above stays.
    if ((centre - at).sqrLength() > 1e-6f)
        t.setRotation(Quat::lookRotation(centre - at) * Quat::angleAxis((float)angleZ, Vec3::forward()));
}

// ---------------------------------------------------------------- CameraController

void CameraController::onStart() {
    invoke(&CameraController::MyPlayer, 1.0f);
}

void CameraController::MyPlayer() {
    auto* car = world().findObjectOfType<eng::VehicleController>();
    if (!car) return;
    player = &car->gameObject();
    car->canControl = true;
}

void CameraController::onLateUpdate() {
    eng::GameObject* t = target.get();
    if (!t || !StartCam) return;
    float dt = world().time().deltaTime();
    eng::Transform& me = transform();
    float wantedYaw = cammath::yawOf(t->transform().rotation());
    // The camera's own transform is the memory of the easing: yaw and height are read back from it
    // and close part of the gap, at `rotationDamping` 3 and a 0.02 s frame 6 percent. The clamp
    // stops a long frame from overshooting.
    float yaw = cammath::lerpAngle(cammath::yawOf(me.rotation()), wantedYaw,
                                   std::clamp(rotationDamping * dt, 0.0f, 1.0f));
    float wantedHeight = t->transform().position().y + height;
    float h = eng::lerp(me.position().y, wantedHeight, std::clamp(heightDamping * dt, 0.0f, 1.0f));
    Vec3 pos = t->transform().position() - (Quat::euler(0, yaw, 0) * Vec3::forward()) * distance;
    pos.y = h;
    me.setPosition(pos);
    me.lookAt(t->transform().position());
}

// ---------------------------------------------------------------- TouchCameraOrbit

void TouchCameraOrbit::onStart() {
    // Starting from the angles the camera already has keeps the first late update from turning the
    // view.
    x = cammath::yawOf(transform().rotation());
    y = cammath::pitchOf(transform().rotation());
}

void TouchCameraOrbit::onLateUpdate() {
    eng::GameObject* t = target.get();
    if (!t) return;
    float dt = world().time().deltaTime();
    if (eng::Input* in = eng::Input::of(world())) {
        // A finger that went down on a control (a slider, a button) works that control only,
        // and two fingers pinch (the zoom) rather than turn the view.
        if (in->touchCount() == 1 && in->getTouch(0).phase == eng::TouchPhase::Moved &&
            !in->events().pressedControl(in->getTouch(0).fingerId)) {
            eng::Vec2 d = in->getTouch(0).deltaPosition;
            x += d.x * xSpeed * dt;
            y = std::clamp(y - d.y * ySpeed * dt, yMinLimit, yMaxLimit);
        }
        if (in->getMouseButton(1)) {
            x += in->getAxis("Mouse X") * xSpeed * dt;
            y = std::clamp(y - in->getAxis("Mouse Y") * ySpeed * dt, yMinLimit, yMaxLimit);
        }
    }
    Quat rotation = Quat::euler(y, x, 0);
    transform().setRotation(rotation);
    transform().setPosition(t->transform().position() + rotation * Vec3{0, 0, -distance});
}

// ---------------------------------------------------------------- IsoCamera

void IsoCamera::onUpdate() {
    eng::GameObject* p = player.get();
    if (!p || maximumDistance == 0) return;
    float dt = world().time().deltaTime();
    Vec3 me = transform().position();
    Vec3 at = p->transform().position();
    // The speed grows with the gap on each axis: by default a gap of 2 gives 10 units per second,
    // a gap of 1 gives 5. The height is never changed.
    movementX = (at.x + offsetX - me.x) / maximumDistance;
    movementZ = (at.z + offsetZ - me.z) / maximumDistance;
    transform().setPosition(me + Vec3{movementX * playerVelocity * dt, 0, movementZ * playerVelocity * dt});
}
