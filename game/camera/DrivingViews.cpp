/*
 * Switches one camera between several driving views and freezes it while the result panel is
 * shown. Choosing a view records it and enables only the components that view needs, passing them
 * the chase camera's current car. The update watches the panel and calls hold when its state
 * changes. Holding disables the view components and takes the car's controls; releasing gives back
 * what was taken and applies the recorded view, which may have changed meanwhile.
 */
#include "game/camera/DrivingViews.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/vehicle_camera.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/camera/ShowcaseCameras.h"
#include "game/camera/SmallCameras.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/UIManager_Pro.h"

const char* DrivingViews::nameOf(View v) {
    switch (v) {
        case View::Chase:
            return "chase";
        case View::Bumper:
            return "bumper";
        case View::FarChase:
            return "far chase";
        case View::TopDown:
            return "top-down";
        case View::Drone:
            return "drone";
        default:
            return "?";
    }
}

void DrivingViews::next() {
    // Relies on Count being the last enumerator: after the last view the remainder is 0 and the
    // cycle starts again.
    show(static_cast<View>((static_cast<int>(view_) + 1) % static_cast<int>(View::Count)));
}

void DrivingViews::show(View v) {
    view_ = v;
    if (held_) return;  // the chosen view comes back when the result is left
    eng::VehicleCamera* c = chase.get();
    // Without a chase camera or target the car is null, and the other views are then given a null
    // target too.
    eng::VehicleController* car = c ? c->currentTarget() : nullptr;
    eng::GameObject* carObj = car ? &car->gameObject() : nullptr;
    // Chase and bumper are two modes of the same engine camera, so it stays enabled for both.
    const bool engineView = v == View::Chase || v == View::Bumper;
    if (c) {
        c->mode = v == View::Bumper ? eng::VehicleCamera::Mode::Bumper : eng::VehicleCamera::Mode::Chase;
        c->setEnabled(engineView);
    }
    if (auto* f = far.get()) {
        f->target = carObj;
        f->StartCam = v == View::FarChase;
        f->setEnabled(v == View::FarChase);
    }
    if (auto* t = top.get()) {
        t->player = carObj;
        t->setEnabled(v == View::TopDown);
        // The top-down camera only slides along the ground; it starts above the car looking down.
        if (v == View::TopDown && carObj) {
            eng::Vec3 at = carObj->transform().position();
            transform().setPosition(at + eng::Vec3{t->offsetX, topHeight, t->offsetZ});
            transform().setRotation(eng::Quat::euler(topPitch, 90, 0));
        }
    }
    if (auto* d = drone.get()) {
        // The enabled test has to come before setEnabled. Showing the drone view again while it is
        // already running therefore doesn't send it back to the start.
        if (v == View::Drone && !d->enabled()) d->restart();  // each visit starts from the first point
        d->setEnabled(v == View::Drone);
    }
    if (auto* a = avoid.get()) {
        a->target = carObj;
        a->setEnabled(v == View::Drone);
    }
    eng::Log::info("DrivingViews: " + std::string(nameOf(v)));
}

void DrivingViews::onUpdate() {
    const UIManager_Pro* hud = UIManager_Pro::Instance;
    const bool result = hud && hud->ResultShown();
    // Acts only on a change, so the car's original drag is saved once and not overwritten by the
    // raised value in the next frame. A missing HUD counts as no result and ends a hold.
    if (result != held_) hold(result);
}

void DrivingViews::onDisable() {
    if (held_) hold(false);  // getting out or a scene change never leaves a car without controls
}

void DrivingViews::hold(bool on) {
    if (on) {
        eng::VehicleCamera* c = chase.get();
        eng::VehicleController* car = c ? c->currentTarget() : nullptr;
        // The chase camera may have no target, so the current player object is tried next; it may
        // carry no vehicle at all.
        if (!car && GameManager::Instance && GameManager::Instance->CurrentPlayer)
            car = GameManager::Instance->CurrentPlayer->getComponent<eng::VehicleController>();
        // Every view lets go of the camera, so the picture stands still behind the panel.
        if (c) c->setEnabled(false);
        if (auto* f = far.get()) f->setEnabled(false);
        if (auto* t = top.get()) t->setEnabled(false);
        if (auto* d = drone.get()) d->setEnabled(false);
        if (auto* a = avoid.get()) a->setEnabled(false);
        // The car comes to a stop instead of driving on under the panel.
        if (car && car->canControl) {
            car->canControl = false;
            heldCar_ = car;
            if (eng::Rigidbody* body = car->body()) {
                heldCarDrag_ = body->drag();
                // Drag is only ever raised here: a car whose own drag exceeds holdDrag keeps it.
                body->setDrag(std::max(heldCarDrag_, holdDrag));
            }
        }
        held_ = true;
        eng::Log::info("DrivingViews: holding under the result");
        return;
    }
    // Must be cleared before show below, which returns early while a hold is on and would leave
    // every view disabled.
    held_ = false;
    // Uses the remembered car, not the camera's present target, since the target may have changed
    // during the hold. A car destroyed in the meantime gives null and is skipped.
    if (eng::VehicleController* car = heldCar_.get()) {
        car->canControl = true;
        if (eng::Rigidbody* body = car->body()) body->setDrag(heldCarDrag_);
    }
    heldCar_.reset();
    // When the release comes from onDisable, this check keeps an inactive component from switching
    // its views back on.
    if (isActiveAndEnabled()) show(view_);
}
