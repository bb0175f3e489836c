/*
 * Holds a look camera, two wall guards and four small rigs, all of which work on their own and
 * skip their work when what they follow is unset. PlayerRotate gathers spin in its update and
 * applies it in the late update, with the two velocities as the link between them. The wall guards
 * cast a ray and shift the camera to what it struck. The easing rigs close a share of the
 * remaining gap per frame, so they start fast and settle gently.
 */
#include "game/camera/SmallCameras.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/ui_events.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "game/camera/CameraMath.h"
#include "game/gameplay/GameManager.h"
#include "game/garage/TargetChanger.h"

using eng::Quat;
using eng::Vec3;

// ---------------------------------------------------------------- PlayerRotate

float PlayerRotate::ClampAngle(float angle, float min, float max) {
    // Takes off a single turn before clamping, so 400 becomes 40 and fits the default -20 to 80,
    // while 800 becomes 440 and ends at 80. `min` must not exceed `max`, as std::clamp requires.
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

void PlayerRotate::onStart() {
    rkeyActive = autoRotateOn;
    autoRotateValue = 1;
    Vec3 e = transform().eulerAngles();
    rotationYAxis = e.y;
    // Pitch above 180 is read as negative to match the limits: 350 becomes -10, which lies within
    // -20 to 80, where 350 itself would be clamped to 80.
    rotationXAxis = e.x > 180 ? e.x - 360 : e.x;
    originalAutoRotateSpeed = autoRotateSpeed;
    if (auto* body = gameObject().getComponent<eng::Rigidbody>()) body->setFreezeRotation(true);
}

void PlayerRotate::onUpdate() {
    float dt = world().time().deltaTime();
    eng::Input* in = eng::Input::of(world());
    if (autoRotateOn) velocityX += autoRotateSpeed * autoRotateValue * dt;
    if (in && in->getKeyUp("r")) {
        // `rkeyActive` remembers the choice made with this key, because the shift key below turns
        // the rotation on for as long as it is held.
        autoRotateOn = !autoRotateOn;
        rkeyActive = autoRotateOn;
    }
    if (in && in->getKeyDown("left shift") && !faster) {
        faster = true;
        autoRotateOn = true;
        autoRotateSpeed = autoRotateSpeedFast;
    }
    // Releasing shift brings back the speed saved in onStart() and stops the rotation unless it
    // was already on or chosen with the other key.
    if (in && in->getKeyUp("left shift") && faster) {
        faster = false;
        autoRotateSpeed = originalAutoRotateSpeed;
        if (!rkeyActive) autoRotateOn = false;
    }
    // Set after its use above, so a change of direction takes effect from the next update.
    autoRotateValue = autoRotateReverse ? -1.0f : 1.0f;
}

void PlayerRotate::onLateUpdate() {
    eng::GameObject* t = target.get();
    if (!t) return;
    float dt = world().time().deltaTime();
    eng::Input* in = eng::Input::of(world());
    float a = 0, b = 0;
    // A finger that went down on a control (a button, a slider) works that control only.
    const bool onControl =
        in && in->touchCount() > 0 && in->events().pressedControl(in->getTouch(0).fingerId) != nullptr;
    if (onControl) {
        // The finger turns nothing here; the velocities die away as usual.
    } else if (!in || in->touchCount() == 0) {
        a = in ? -in->getAxis("Mouse X") : 0.0f;
        b = in ? -in->getAxis("Mouse Y") : 0.0f;
    } else {
        const eng::Touch& touch = in->getTouch(0);
        a = -0.25f * touch.deltaPosition.x * dt;
        b = -0.25f * touch.deltaPosition.y * dt;
        velocityX += dt * a * xSpeed * 0.05f;
        velocityY += dt * b * ySpeed * 0.02f;
    }
    // Mouse movement is read above whether or not a button is down, but only adds to the spin
    // while the primary button is held.
    if (in && in->getMouseButton(0) && !onControl) {
        velocityX += dt * a * xSpeed * 0.05f;
        velocityY += dt * b * ySpeed * 0.02f;
    }
    rotationYAxis += velocityX;
    rotationXAxis = ClampAngle(rotationXAxis - velocityY, yMinLimit, yMaxLimit);
    float targetYaw = cammath::yawOf(t->transform().rotation());
    // The target's yaw is added to the camera's own, so the camera swings round with the target.
    // Level selection fixes the first two angles and puts the yaw into the third.
    Quat rotation = isLevelSelection ? Quat::euler(-94, -90, rotationYAxis + targetYaw)
                                     : Quat::euler(rotationXAxis, rotationYAxis + targetYaw, 0);
    transform().setRotation(rotation);
    transform().setPosition(t->transform().position() + rotation * Vec3{0, 0, -dtextance});
    // The spin fades after the input ends: with `smoothTime` 2 and a 0.02 s frame, 4 percent of it
    // goes per frame. The clamp keeps a long frame from reversing it.
    float k = std::clamp(dt * smoothTime, 0.0f, 1.0f);
    velocityX = eng::lerp(velocityX, 0.0f, k);
    velocityY = eng::lerp(velocityY, 0.0f, k);
}

// ---------------------------------------------------------------- keeping out of walls

void CameraAvoid::onUpdate() {
    // Corrects the place the camera has at this moment, so anything that writes its position later
    // in the frame undoes the correction.
    eng::GameObject* cam = virtualCamera.get();
    if (!cam) return;
    eng::Transform& t = cam->transform();
    eng::PhysicsSystem& physics = eng::PhysicsSystem::of(world());
    eng::RaycastHit hit;
    if (eng::GameObject* aim = target.get()) {
        // Seen from the target, so that a wall the camera stands in counts too (a ray from
        // inside a box finds none of its faces): the camera comes out in front of the face
        // turned to the target.
        const Vec3 centre = aim->transform().position();
        Vec3 back = t.position() - centre;
        const float length = back.length();
        // The length check avoids dividing by zero when camera and target coincide. For a wall
        // struck head-on 3 units from the target, the default `offset` leaves the camera 2.5 units
        // away.
        if (length > 1e-5f &&
            physics.raycast(centre, back * (1.0f / length), hit, length, obstacleLayer, triggers, aim))
            t.setPosition(hit.point + hit.normal * offset);
        return;
    }
    // The camera stays outside what it struck: in front of the face, never inside the wall.
    if (physics.raycast(t.position(), t.forward(), hit, eng::kUnlimited, obstacleLayer, triggers))
        t.setPosition(hit.point + hit.normal * offset);
}

void MyVCamCollider::postPipelineStageCallback(eng::Component&, eng::CameraStage stage,
                                               eng::CameraState& state, float) {
    // Acts at the body stage alone, so that the correction is not added again at other stages, and
    // needs a look-at point to cast from.
    if (stage != eng::CameraStage::Body || !state.hasLookAt) return;
    Vec3 c = state.rawPosition;
    Vec3 t = state.lookAt;
    Vec3 d = c - t;
    float length = d.length();
    if (length <= 1e-5f) return;
    // The correction is the way from the raw position to the hit, added to what is already there:
    // with the camera 10 units out and a wall at 6, it pulls 4 units back along the ray.
    if (eng::PhysicsSystem::of(world()).raycast(t, d * (1.0f / length), hit_, length, m_CollideAgainst,
                                                eng::QueryTriggerInteraction::Ignore, state.lookAtObject))
        state.positionCorrection = state.positionCorrection + (hit_.point - c);
}

// ---------------------------------------------------------------- easing rigs

void CameraFollow::onLateUpdate() {
    // Without a GameManager the target is cleared, so the rig stands still and does not chase an
    // old one.
    GameManager* gm = GameManager::Instance;
    if (!gm)
        target = nullptr;
    else
        target = follows == Follows::Player ? gm->CurrentPlayer.get() : gm->CurrentDummyCar.get();
    eng::GameObject* t = target.get();
    if (!t) return;
    float k = std::clamp(followSpeed * world().time().deltaTime(), 0.0f, 1.0f);
    transform().setPosition(eng::lerp(transform().position(), t->transform().position() + offset, k));
}

void SmoothFollow::onUpdate() {
    eng::GameObject* t = newTarget.get();
    // Turns the rig without moving it, towards `tempPos` and not the target's own position; a
    // target without TargetValues turns nothing.
    auto* values = t ? t->getComponent<TargetValues>() : nullptr;
    if (!values) return;
    Vec3 dir = values->tempPos - transform().position();
    if (dir.sqrLength() < 1e-8f) return;
    float k = std::min(1.0f, rotationSpeed * world().time().deltaTime());
    transform().setRotation(Quat::slerp(transform().rotation(), Quat::lookRotation(dir), k));
}

void CameraRotation::onLateUpdate() {
    eng::GameObject* t = target.get();
    if (!t) return;
    // Eases the position only; the rotation is left as it is.
    float k = std::clamp(speed * world().time().deltaTime(), 0.0f, 1.0f);
    transform().setPosition(eng::lerp(transform().position(), t->transform().position(), k));
}

void CameraMover::onUpdate() {
    // The destination is renewed every update, so the agent keeps after a moving target.
    if (agent && target) agent->setDestination(target->transform().position());
}
