/*
 * Polls the vehicle state every frame and mirrors it in HUD objects: the gear text and the
 * joystick layout. Because the layout is reapplied on each frame of joystick mode, a control that
 * other code switches back on is hidden again.
 */
#include "game/vehicle/HudControls.h"

#include <string>

#include "engine/core/world.h"
#include "game/vehicle/VehicleLink.h"

std::string GearDisplay::gearName(int gear) {
    if (gear < 0) return "R";
    if (gear == 0) return "N";
    return std::to_string(gear);
}

void GearDisplay::onUpdate() {
    auto* t = label.get();
    if (!t) return;
    if (!vehiclelink::activePlayerVehicle(world())) {
        // Cleared so the last gear does not linger when there is no active vehicle.
        t->text = "";
        return;
    }
    t->text = gearName(vehiclelink::gear(world()));
}

void JoystickModeLayout::onUpdate() {
    auto* stick = joystick.get();
    if (!stick) return;
    if (vehiclelink::mobileControllerKind(world()) != vehiclelink::Joystick) return;
    if (!stick->activeSelf()) stick->setActive(true);
    // The activeSelf test keeps this from calling setActive on every frame.
    for (auto& r : hiddenWithJoystick)
        if (auto* o = r.get(); o && o->activeSelf()) o->setActive(false);
    auto* b = brake.get();
    auto* spot = brakeSpot.get();
    if (!b || !spot) return;
    auto* a = b->getComponent<eng::RectTransform>();
    auto* t = spot->getComponent<eng::RectTransform>();
    if (a && t) a->anchoredPosition = t->anchoredPosition;
}
