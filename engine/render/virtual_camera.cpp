/*
 * Solves the pose of a virtual camera and eases the brain's object towards it. On each late update
 * CameraBrain picks a camera, restarts the blend when the pick differs from the live one, calls
 * solve() on it and writes the mix to its own transform. With nothing picked after a live view, it
 * eases back to the local pose saved in onStart().
 */
#include "engine/render/virtual_camera.h"

#include <algorithm>

#include "engine/core/world.h"

namespace eng {

void runCameraExtensions(GameObject& o, Component& vcam, CameraStage stage, CameraState& state, float dt) {
    for (auto& c : o.components()) {
        if (!componentAlive(c.get()) || !c->isActiveAndEnabled()) continue;
        if (auto* ext = dynamic_cast<CameraExtension*>(c.get()))
            ext->postPipelineStageCallback(vcam, stage, state, dt);
    }
}

const CameraState& VirtualCamera::solve(float dt) {
    // Starts from a fresh state, so corrections from the last frame do not add up.
    CameraState s;
    if (GameObject* f = follow.get()) {
        Transform& ft = f->transform();
        s.rawPosition = ft.position() + ft.rotation() * followOffset;
    } else {
        s.rawPosition = transform().position();
    }
    if (GameObject* l = lookAt.get()) {
        s.hasLookAt = true;
        s.lookAt = l->transform().position() + lookOffset;
        s.lookAtObject = l;
    }
    runCameraExtensions(gameObject(), *this, CameraStage::Body, s, dt);
    // Aiming uses the position as the Body extensions corrected it. A correction made in a later
    // stage moves the camera, but the aim is not worked out again.
    Vec3 at = s.finalPosition();
    if (s.hasLookAt && (s.lookAt - at).sqrLength() > 1e-8f)
        s.rawOrientation = Quat::lookRotation(s.lookAt - at);
    else
        s.rawOrientation = transform().rotation();
    runCameraExtensions(gameObject(), *this, CameraStage::Aim, s, dt);
    runCameraExtensions(gameObject(), *this, CameraStage::Finalize, s, dt);
    state_ = s;
    return state_;
}

void CameraBrain::onStart() {
    restLocalPos_ = transform().localPosition();
    restLocalRot_ = transform().localRotation();
}

VirtualCamera* CameraBrain::pick() const {
    VirtualCamera* best = nullptr;
    auto consider = [&best](VirtualCamera* v) {
        // Strictly greater, so of equal priorities the first one considered wins.
        if (v && v->isActiveAndEnabled() && (!best || v->priority > best->priority)) best = v;
    };
    if (cameras.empty()) {
        for (auto* v : world().findObjectsOfType<VirtualCamera>()) consider(v);
    } else {
        for (auto& v : cameras) consider(v.get());
    }
    return best;
}

void CameraBrain::onLateUpdate() {
    VirtualCamera* best = pick();
    float dt = world().time().deltaTime();
    Transform& t = transform();
    if (best != live_.get()) {
        fromPos_ = hadLive_ ? lastPos_ : t.position();
        fromRot_ = hadLive_ ? lastRot_ : t.rotation();
        blend_ = blendTime > 0 ? 0.0f : 1.0f;
        live_ = best;
    }
    // With blendTime 0.8 and dt 0.016 each frame adds 0.02, so the move takes 50 frames; halfway,
    // k is 0.25 * 2 = 0.5.
    blend_ = blendTime > 0 ? std::min(1.0f, blend_ + dt / blendTime) : 1.0f;
    float k = blend_ * blend_ * (3 - 2 * blend_);  // ease in and out
    if (best) {
        const CameraState& s = best->solve(dt);
        lastPos_ = lerp(fromPos_, s.finalPosition(), k);
        lastRot_ = Quat::slerp(fromRot_, s.rawOrientation, k);
        t.setPositionAndRotation(lastPos_, lastRot_);
        hadLive_ = true;
    } else if (hadLive_) {
        // Back to the rig: ease from the last virtual view to where the rig holds the camera.
        t.setLocalPosition(restLocalPos_);
        t.setLocalRotation(restLocalRot_);
        // Read after the local reset, so this is the rig's present world pose even if its parent
        // has moved.
        Vec3 rigPos = t.position();
        Quat rigRot = t.rotation();
        t.setPositionAndRotation(lerp(fromPos_, rigPos, k), Quat::slerp(fromRot_, rigRot, k));
        if (blend_ >= 1) {
            hadLive_ = false;
            t.setLocalPosition(restLocalPos_);
            t.setLocalRotation(restLocalRot_);
        }
    }
    onCameraUpdated.invoke();
}

}  // namespace eng
