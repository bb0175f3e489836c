/*
 * Opens the level row up to the index stored in the preferences and moves the marker to the chosen
 * level. onStart does the first pass through levelstats, which hands over to ChangeLevel; later
 * clicks reach ChangeLevel through onLevelSelect. The object lists are matched by index and may
 * differ in length, since setActive skips an index a list lacks.
 */
#include "game/menu/DriftLevelSelection.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/controls.h"

namespace {

void setActive(const std::vector<eng::Ref<eng::GameObject>>& list, int index, bool on) {
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    if (auto* o = list[index].get()) o->setActive(on);
}

}  // namespace

int DriftLevelSelection::storedUnlocked() const { return world().prefs().getInt("unlockedlevel", 0); }

void DriftLevelSelection::onStart() {
    world().time().setTimeScale(1);
    if (world().prefs().getInt("LevelBought", 0) == 10) {
        if (AmountUpdater) AmountUpdater->setActive(true);
        levelstats();
    }
}

void DriftLevelSelection::levelstats() {
    unlockedlevel = storedUnlocked();
    // A stored index past the row only opens what the row has.
    const int last = std::min(unlockedlevel, static_cast<int>(levels.size()) - 1);
    if (unlockedlevel >= static_cast<int>(levels.size()) && !levels.empty())
        eng::Log::warning("Stored drift level " + std::to_string(unlockedlevel) + " is past the level row");
    // last is inclusive: a stored 2 opens entries 0, 1 and 2, and an empty row gives -1, so
    // nothing runs.
    for (int i = 0; i <= last; ++i) {
        setActive(LockImage, i, false);
        if (i < static_cast<int>(levels.size()) && levels[i])
            if (auto* b = levels[i]->getComponent<eng::Button>()) b->interactable = true;
    }
    ChangeLevel(unlockedlevel, true);
}

void DriftLevelSelection::ChangeLevel(int level, bool SelectLevel) {
    unlockedlevel = storedUnlocked();
    for (int i = 0; i <= unlockedlevel && i < static_cast<int>(levelcomplete.size()); ++i) {
        setActive(levelcomplete, i, false);
        setActive(levelselected, i, true);
    }
    // The chosen level has the reverse of the others: levelcomplete on, levelselected off.
    setActive(levelcomplete, level, true);
    setActive(levelselected, level, false);
    if (SelectLevel) world().prefs().setInt("levelNo", level);
}

void DriftLevelSelection::onLevelSelect(int Levelno) {
    if (Levelno > unlockedlevel) return;
    world().prefs().setInt("levelNo", Levelno);
    ChangeLevel(Levelno, false);
}
