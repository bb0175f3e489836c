/*
 * Throttles a camera by enabling it on a timer and disabling it after each render, and copies a
 * slider's value to a field of view.
 */
#include "game/effects/CameraEffects.h"

#include <algorithm>

void ReflectionCamLimiter::onStart() {
    camera_ = getComponent<eng::Camera>();
    if (!camera_) return;
    // The handler holds its own copies, so it never touches this component after destruction.
    eng::Ref<eng::Camera> cam = camera_;
    std::shared_ptr<bool> alive = alive_;
    camera_->onPostRender.addListener([cam, alive] {
        if (*alive && cam) cam->setEnabled(false);
    });
    // FPS 5 gives 0.2 s; the lower bound avoids dividing by zero.
    invokeRepeating(&ReflectionCamLimiter::Render, 0, 1.0f / std::max(FPS, 0.01f));
}

void ReflectionCamLimiter::onDestroy() {
    cancelInvoke(&ReflectionCamLimiter::Render);
    *alive_ = false;
}

void ReflectionCamLimiter::Render() {
    if (camera_) camera_->setEnabled(true);
}

void DragDemoSceneUIScript::UpdateSliderValue() {
    if (reflectionCam && slider) reflectionCam->fieldOfView = slider->value();
}
