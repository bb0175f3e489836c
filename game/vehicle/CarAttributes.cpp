/*
 * Switches brake flares and swaps a car's intact and damaged bodies by activating scene objects; a
 * reference that yields null is skipped, so a partly wired car still works.
 */
#include "game/vehicle/CarAttributes.h"

#include "engine/core/game_object.h"

CarBodiesHolder* CarBodiesHolder::instance = nullptr;

void CarAttributes::BrakeOn() {
    if (auto* flare = BrakeFlare.get()) flare->setActive(true);
}

void CarAttributes::BrakeOff() {
    if (auto* flare = BrakeFlare.get()) flare->setActive(false);
}

// The old body goes off first, so the swap never adds a second visible body.
void CarBodiesHolder::SwitchFromDamagedToNormal() {
    if (auto* d = DamagedBody.get()) d->setActive(false);
    if (auto* n = NormalBody.get()) n->setActive(true);
}

void CarBodiesHolder::SwitchFromNormalToDamaged() {
    if (auto* n = NormalBody.get()) n->setActive(false);
    if (auto* d = DamagedBody.get()) d->setActive(true);
}
