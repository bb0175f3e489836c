/*
 * Turns a pressed flag into an input between 0 and 1. A plain button ramps up at the sensitivity
 * rate and down at the gravity rate, while one with a slider takes the slider's value directly and
 * drops to 0 on release.
 */
#include "game/vehicle/PedalButton.h"

#include "engine/core/world.h"
#include "game/vehicle/CarAttributes.h"
#include "game/vehicle/VehicleLink.h"

void PedalButton::onCreate() {
    button_ = getComponent<eng::Button>();
    slider_ = getComponent<eng::Slider>();
}

void PedalButton::onDisable() {
    input = 0;
    pressing = false;
}

void PedalButton::onUpdate() {
    advance(world().time().deltaTime(), vehiclelink::uiButtonSensitivity(world()),
            vehiclelink::uiButtonGravity(world()));
}

void PedalButton::advance(float dt, float sensitivity, float gravity) {
    // A greyed-out control lets go at once, even under a resting finger.
    if (auto* b = button_.get(); b && !b->interactable) {
        pressing = false;
        input = 0;
        return;
    }
    auto* s = slider_.get();
    if (s && !s->interactable) {
        pressing = false;
        input = 0;
        s->setValue(0);
        return;
    }
    if (s) {
        input = pressing ? s->value() : 0.0f;
        s->setValue(input);
    } else if (pressing) {
        // With a sensitivity of 5 and frames of 0.02 s, each frame adds 0.1, so full input takes
        // about ten frames.
        input += dt * sensitivity;
    } else {
        input -= dt * gravity;
    }
    // Without the clamp a long press would build up far beyond 1 and take equally long to fade.
    input = eng::clamp01(input);
}

void PedalButton::BreakDown() {
    // Looked up on each press, so a car spawned after this button is still found.
    if (auto* car = world().findObjectOfType<CarAttributes>()) car->BrakeOn();
}

void PedalButton::BreakUp() {
    if (auto* car = world().findObjectOfType<CarAttributes>()) car->BrakeOff();
}
