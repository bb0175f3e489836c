/*
 * Shows the two lift buttons only while the active player vehicle is a controllable helicopter
 * without an external controller, and turns their inputs into its lift.
 */
#include "game/vehicle/AirControls.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/vehicle/PedalButton.h"

void AirControls::onUpdate() {
    eng::VehicleController* v = eng::VehicleSystem::of(world()).activePlayerVehicle();
    bool flying =
        v && v->carSpec.kind == eng::VehicleKind::Helicopter && v->canControl && !v->externalController;
    for (auto* b : {up.get(), down.get()})
        if (b && b->gameObject().activeSelf() != flying) b->gameObject().setActive(flying);
    if (!flying) return;
    if (auto* in = eng::Input::of(world())) {
        auto key = [](PedalButton* b, bool held, bool& was) {
            // Writes only when the key changes, so an idle key does not cancel a finger's press.
            if (held == was || !b) return;
            was = held;
            b->pressing = held;
        };
        key(up.get(), in->getKey("r"), keyUp_);
        key(down.get(), in->getKey("f"), keyDown_);
    }
    // Opposite inputs cancel: 1 and 1 give lift 0.
    float climb = up ? up->input : 0.0f, descend = down ? down->input : 0.0f;
    v->input.lift = climb - descend;
}
