/*
 * Small components that poll their source on each update and copy its state onto an object, so the
 * menu code need not notify them. Unset references are skipped, which leaves the target as it was.
 */
#include "scenes/menu/menu_helpers.h"

#include <cstdlib>

#include "engine/core/world.h"
#include "engine/ui/controls.h"
#include "game/menu/MenuManager.h"

namespace scenes::menu {

void ShowcaseTurntable::onUpdate() {
    // Real time: the platform keeps turning behind a paused or slowed game.
    transform().rotate({0, degreesPerSecond * world().time().unscaledDeltaTime(), 0});
}

void ShowcaseStage::onUpdate() {
    const bool drivers = characterPanel && characterPanel->activeInHierarchy();
    // Each switch compares activeSelf first, so setActive runs only when the state changes.
    if (characterStage && characterStage->activeSelf() != drivers) characterStage->setActive(drivers);
    if (carStage && carStage->activeSelf() == drivers) carStage->setActive(!drivers);
    const bool garage = garagePanel && garagePanel->activeInHierarchy();
    if (driverCamera && driverCamera->activeSelf() != drivers) driverCamera->setActive(drivers);
    const bool menuView = !drivers && !garage;
    if (mainCamera && mainCamera->activeSelf() != menuView) mainCamera->setActive(menuView);
}

void SelectionCaption::onUpdate() {
    auto* text = getComponent<eng::Text>();
    MenuManager* menu = MenuManager::Instance;
    if (!text || !menu || names.empty()) return;
    const int index = cars ? menu->CarIndex : menu->PlayerIndex;
    // An index outside the list leaves the last name on screen.
    if (index >= 0 && index < static_cast<int>(names.size())) text->text = names[index];
}

void PlayOnEnable::onEnable() {
    if (auto* burst = getComponent<eng::ParticleImage>()) burst->play();
}

void StatBarFill::onUpdate() {
    auto* image = getComponent<eng::Image>();
    if (image && source) image->fillAmount = source->normalizedValue();
}

void LoadingBar::onUpdate() {
    auto* image = getComponent<eng::Image>();
    if (!image || !source) return;
    // atoi stops at the first character that isn't a digit, so "45%" fills 0.45; text without a
    // leading number gives 0.
    image->fillAmount = static_cast<float>(std::atoi(source->text.c_str())) / 100.0f;
}

}  // namespace scenes::menu
