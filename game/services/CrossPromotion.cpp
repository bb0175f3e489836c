#include "game/services/CrossPromotion.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

void CrossPromotion::CallCrossPromoAd() {
    // Drawn from [0, 1): always the first panel, later entries are never shown.
    int index = world().random().range(0, 1);
    if (index < 0 || index >= static_cast<int>(AdsArray.size()) || !AdsArray[index]) {
        eng::Log::warning("CrossPromotion: no promotion panel to show");
        return;
    }
    AdsArray[index]->setActive(true);
}
