#include "game/camera/DrivingViews.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/vehicle/vehicle_camera.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/camera/ShowcaseCameras.h"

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
        default:
            return "?";
    }
}

void DrivingViews::next() {
    show(static_cast<View>((static_cast<int>(view_) + 1) % static_cast<int>(View::Count)));
}

void DrivingViews::show(View v) {
    eng::VehicleCamera* c = chase.get();
    eng::VehicleController* car = c ? c->currentTarget() : nullptr;
    eng::GameObject* carObj = car ? &car->gameObject() : nullptr;
    view_ = v;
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
    eng::Log::info("DrivingViews: " + std::string(nameOf(v)));
}
