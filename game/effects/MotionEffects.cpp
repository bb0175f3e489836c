/*
 * Drives simple per-frame motion and facing, plus a one-time random colour. Spinning and moving
 * scale by the frame's delta time, so their speed does not depend on the frame rate. The facing
 * components read a camera's transform and do nothing while there is none.
 */
#include "game/effects/MotionEffects.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {
float wrap360(float a) {
    // fmod keeps the sign of its input, so -390 gives -30 here and the next line lifts it to 330.
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360 : a;
}
}  // namespace

void Rotate::onUpdate() {
    angles_.y += 100 * world().time().deltaTime();
    transform().setEulerAngles(angles_);
}

void Movement::onUpdate() {
    transform().setPosition(transform().position() + movementVector * world().time().deltaTime());
}

void LookAtCamera::LookCam() {
    eng::Camera* cam = lookAtCamera ? lookAtCamera.get() : eng::Camera::main(world());
    if (!cam) return;
    eng::Vec3 at = cam->transform().position();
    // At practically the same position there is no direction to look in, so the object keeps its
    // rotation.
    if (distance(at, transform().position()) > 1e-4f) transform().lookAt(at);
}

void LookAtCamera::onStart() {
    if (lookOnlyOnAwake) LookCam();
}

void LookAtCamera::onUpdate() {
    if (!lookOnlyOnAwake) LookCam();
}

eng::GameObject* RotateToCamera::camera() {
    // A camera found by its tag is looked up again when it is switched off (the game switches
    // between the walking and the driving camera, both tagged).
    if (found_ && (!mainCamera || !mainCamera->activeInHierarchy())) {
        // When no main camera is found the old reference stays, so the heading still comes from
        // the camera that was switched off.
        if (eng::Camera* c = eng::Camera::main(world())) mainCamera = &c->gameObject();
    }
    return mainCamera.get();
}

void RotateToCamera::onStart() {
    eng::Vec3 e = transform().eulerAngles();
    angles_ = {wrap360(e.x), wrap360(e.y), wrap360(e.z)};
    if (!mainCamera) {
        found_ = true;
        if (eng::Camera* c = eng::Camera::main(world()))
            mainCamera = &c->gameObject();
        else if (auto* o = world().findWithTag("MainCamera"))
            mainCamera = o;
    }
    if (!mainCamera) {
        eng::Log::error("RotateToCamera on " + gameObject().name + ": the main camera was not found");
        return;
    }
    // Without a camera at start this stays false and onLateUpdate does nothing from then on.
    ready_ = true;
}

void RotateToCamera::onLateUpdate() {
    if (!ready_) return;
    eng::GameObject* cam = camera();
    if (!cam) return;
    transform().setEulerAngles({angles_.x, cam->transform().eulerAngles().y, angles_.z});
}

void ChangeColor::onStart() {
    eng::Renderer* r = renderer.get();
    if (!r) return;
    auto& rnd = world().random();
    float red = rnd.value(), green = rnd.value(), blue = rnd.value();
    if (eng::Material* m = r->material(0)) m->setColor({red, green, blue, 1});
}
