#include "game/core/SaveNotice.h"

#include "engine/core/world.h"
#include "engine/ui/controls.h"
#include "game/core/DataHolder.h"

bool SaveNotice::failing() const {
    return (DataHolder::Instance && DataHolder::Instance->SaveFailing()) || world().prefs().saveFailing();
}

void SaveNotice::onUpdate() {
    if (!strip) return;
    const bool show = failing();
    if (show && !strip->activeSelf()) {
        if (auto* rect = strip->getComponent<eng::RectTransform>()) {
            const bool gameplay = world().activeSceneName() == "GamePlay";
            rect->anchorMin = rect->anchorMax = gameplay ? gameplayAnchor : menuAnchor;
            rect->anchoredPosition = gameplay ? gameplayPosition : menuPosition;
        }
    }
    if (strip->activeSelf() != show) strip->setActive(show);
}
