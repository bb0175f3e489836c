/*
 * Forwards a button's click to the MenuManager, which does the panel switch.
 */
#include "game/menu/GoToPanel.h"

#include "engine/core/log.h"
#include "engine/ui/controls.h"
#include "game/menu/MenuManager.h"

void GoToPanel::onCreate() {
    if (auto* button = getComponent<eng::Button>()) {
        // The listener tests a Ref in case this component is gone, and reads NextPanel at click
        // time.
        eng::Ref<GoToPanel> self = this;
        button->onClick.addListener([self] {
            if (self) self->PerformAction(self->NextPanel);
        });
    }
}

void GoToPanel::PerformAction(Panels option) {
    if (!MenuManager::Instance) {
        eng::Log::warning("Panel button pressed without a menu controller in the scene");
        return;
    }
    MenuManager::Instance->TurnOffAllPanels(option);
}
