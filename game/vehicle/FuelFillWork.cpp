/*
 * Advances the bar by 0.2 per scaled second while fill is set. Enabling and disabling both empty
 * it and force the time scale to 1, overriding any slow motion or pause in effect.
 */
#include "game/vehicle/FuelFillWork.h"

#include "engine/core/world.h"

void FuelFillWork::onEnable() {
    world().time().setTimeScale(1);
    if (auto* f = Filler.get()) f->fillAmount = 0;
    fill = true;
}

void FuelFillWork::onUpdate() {
    auto* f = Filler.get();
    if (!fill || !f) return;
    f->fillAmount += world().time().deltaTime() * 0.2f;
    if (f->fillAmount >= 1) fill = false;
}

void FuelFillWork::onDisable() {
    fill = false;
    if (auto* f = Filler.get()) f->fillAmount = 0;
    world().time().setTimeScale(1);
}
