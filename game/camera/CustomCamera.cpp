/*
 * Steers the garage camera in two passes per frame. The update pass switches the camera's object
 * on or off and eases the field of view; the late pass places the rig around the car and then
 * advances the orbit. Because following comes first, it uses the orbit rotation eased in the
 * previous frame. Drags only change the orbit angles, which the late pass limits and smooths.
 */
#include "game/camera/CustomCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/camera/CameraMath.h"
#include "game/camera/SmallCameras.h"

using eng::Quat;
using eng::Vec3;

void CustomCamera::onCreate() {
    if (!thisCam) thisCam = gameObject().getComponentInChildren<eng::Camera>(true);
}

void CustomCamera::onUpdate() {
    eng::Camera* cam = thisCam.get();
    if (!isRendering) {
        // Only the camera's object is switched off, so this component keeps running and can switch
        // it on again.
        if (cam && cam->gameObject().activeSelf()) cam->gameObject().setActive(false);
        return;
    }
    if (cam && !cam->gameObject().activeSelf()) cam->gameObject().setActive(true);
    if (!playerCar || !cam) return;
    float dt = world().time().deltaTime();
    // At 0.02 s a frame the step is 0.1 of the gap: from 60 towards 80 it first moves 2 degrees.
    // The clamp prevents overshoot in frames longer than 0.2 s.
    cam->fieldOfView += (targetFieldOfView - cam->fieldOfView) * std::clamp(5 * dt, 0.0f, 1.0f);
}

void CustomCamera::onLateUpdate() {
    eng::GameObject* car = playerCar.get();
    if (!car || !car->activeInHierarchy()) return;
    float dt = world().time().deltaTime();
    followStep(dt);
    orbitStep(dt);
}

void CustomCamera::followStep(float dt) {
    eng::Transform& target = playerCar->transform();
    // With direction -1 the two half turns cancel and the rig sits behind the car; with 1 a single
    // half turn remains and it looks at the front.
    wantedRotation = target.rotation() * Quat::angleAxis(direction == 1 ? 0.0f : 180.0f, Vec3::up()) *
                     Quat::angleAxis(180, Vec3::up());
    // During the first second the heading snaps, so the view doesn't start with a long swing from
    // the identity rotation.
    if (world().time().time() < 1.0)
        currentRotation = wantedRotation;
    else
        currentRotation =
            cammath::nlerp(currentRotation, wantedRotation, 1 - std::exp(-TPSRotationDamping * dt));
    eng::Transform& rig = transform();
    targetPosition = target.position() - (currentRotation * orbitRotation * Vec3::forward()) * TPSDistance +
                     Vec3::up() * TPSHeight;
    rig.setPosition(targetPosition);
    rig.lookAt(target.position());
    // Shifting after the aim, along the rig's own axes, moves the car off centre in the picture;
    // aiming again would undo that.
    rig.setPosition(rig.position() + rig.right() * TPSOffsetX + rig.up() * TPSOffsetY);
    rig.setRotation(rig.rotation() *
                    Quat::euler(TPSPitchAngle * (1 - 0.25f * std::clamp(dt, 0.0f, 1.0f)), 0, TPSYawAngle));
}

void CustomCamera::orbitStep(float dt) {
    orbitY = std::clamp(orbitY, minOrbitY, maxOrbitY);
    // A full turn is the same rotation and nlerp takes the shorter way, so wrapping 361 to 1
    // causes no visible spin.
    if (orbitX < -360) orbitX += 360;
    if (orbitX > 360) orbitX -= 360;
    orbitRotation = cammath::nlerp(orbitRotation, Quat::euler(orbitY, orbitX, 0),
                                   std::clamp(orbitSmooth * dt, 0.0f, 1.0f));
}

void CustomCamera::OnDrag(const eng::PointerEventData& e) {
    if (DragOff) return;
    // At the default speed of 50, a delta of 100 turns the orbit by 5 degrees.
    orbitX += e.delta.x * orbitXSpeed / 1000;
    orbitY -= e.delta.y * orbitYSpeed / 1000;
}

void CustomCamera::AssignPlayerCar() {
    playerCar = world().findWithTag("Player");
}

void CustomCamera::RemoveTarget() {
    transform().setParent(nullptr, true);
    playerCar = nullptr;
}

void CustomCamera::StartCameraAnimation() {
    // Only the camera component is disabled, so the rig goes on following the car and is in place
    // when the view returns.
    if (thisCam) thisCam->setEnabled(false);
    if (AnimatedCamera) AnimatedCamera->setActive(true);
    invoke(&CustomCamera::OffStartCameraAnimation, 5.0f);
}

void CustomCamera::OffStartCameraAnimation() {
    if (thisCam) thisCam->setEnabled(true);
    if (AnimatedCamera) AnimatedCamera->setActive(false);
}

void CustomCamera::FinalCameraAnimation() {
    if (thisCam)
        if (auto* drift = thisCam->gameObject().getComponent<CameraRotation>()) drift->setEnabled(true);
    // Stops the follow step from overwriting the rig's position while the showcase runs. This
    // happens even if no drift component was found.
    setEnabled(false);
}

void UIDrag::onDrag(const eng::PointerEventData& e) {
    pressed_ = true;
    if (Camera) Camera->OnDrag(e);
}
