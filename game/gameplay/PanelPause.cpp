/*
 * Enabling saves the time scale and whether the level clock ran, then stops both; disabling
 * restores what was saved, so a panel opened over a frozen game leaves it frozen.
 */
#include "game/gameplay/PanelPause.h"

#include "engine/core/world.h"
#include "game/gameplay/UIManager_Pro.h"

void PanelPause::onEnable() {
    if (holding_) return;
    holding_ = true;
    timeScale_ = world().time().timeScale();
    world().time().setTimeScale(0);
    if (auto* hud = UIManager_Pro::Instance) {
        clockRan_ = hud->GameGoing;
        hud->GameGoing = false;
    }
}

void PanelPause::onDisable() {
    if (!holding_) return;
    holding_ = false;
    world().time().setTimeScale(timeScale_);
    if (auto* hud = UIManager_Pro::Instance; hud && clockRan_) hud->GameGoing = true;
}
