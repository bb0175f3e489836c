/*
 * Each frame, shows or hides the strip according to whether any of three sources reports a failed
 * write: the file layer, the save record or the preferences.
 */
#include "game/core/SaveNotice.h"

#include "engine/core/files.h"
#include "engine/core/world.h"
#include "engine/ui/controls.h"
#include "game/core/DataHolder.h"

bool SaveNotice::failing() const {
    // Any stored progress: the save record, the preferences, the garage's unlocks and looks.
    return eng::files::failingWriteCount() > 0 || (DataHolder::Instance && DataHolder::Instance->SaveFailing()) ||
           world().prefs().saveFailing();
}

void SaveNotice::onUpdate() {
    if (!strip) return;
    const bool show = failing();
    // Placed only as it goes from hidden to shown, before activation, so it first appears in the
    // spot for the current scene.
    if (show && !strip->activeSelf()) {
        if (auto* rect = strip->getComponent<eng::RectTransform>()) {
            const bool gameplay = world().activeSceneName() == "GamePlay";
            rect->anchorMin = rect->anchorMax = gameplay ? gameplayAnchor : menuAnchor;
            rect->anchoredPosition = gameplay ? gameplayPosition : menuPosition;
        }
    }
    if (strip->activeSelf() != show) strip->setActive(show);
}
