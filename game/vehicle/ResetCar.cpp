/*
 * Finds the scene's first vehicle, binds the button's click to that car's checkpoint reset, then
 * shows or hides the button's first child each frame by the car's speed and the ring index.
 */
#include "game/vehicle/ResetCar.h"

#include "engine/core/world.h"
#include "game/gameplay/LevelScripts.h"
#include "game/vehicle/VehicleLink.h"

void ResetCar::onStart() {
    button_ = getComponent<eng::Button>();
    findTarget();
}

void ResetCar::findTarget() {
    target_ = vehiclelink::firstVehicleInScene(world());
    auto* b = button_.get();
    if (!target_ || !b) return;
    eng::Ref<eng::GameObject> car = target_;
    b->onClick.addListener([car] {
        if (auto* c = car.get()) vehiclelink::resetToPreviousCheckpoint(c);
    });
}

void ResetCar::onUpdate() {
    if (!target_) {
        findTarget();
        return;
    }
    if (transform().childCount() == 0) return;
    // Without a ring level instance the index is passed as 0 and offered() returns false.
    auto* rings = levelonemission::instance;
    bool show = offered(vehiclelink::speedOf(target_.get()), rings != nullptr, rings ? rings->x : 0);
    transform().child(0)->gameObject().setActive(show);
    // A hidden button must not reset the car through its still-present rectangle.
    if (auto* b = button_.get()) b->interactable = show;
}
