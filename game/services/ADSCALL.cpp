/*
 * Passes a panel's enable and disable on to the matching controller's medium-banner calls, and
 * does nothing while that controller's Instance is null.
 */
#include "game/services/ADSCALL.h"

#include "game/gameplay/GameManager.h"
#include "game/menu/MenuManager.h"

void ADSCALL::onEnable() {
    if (MenuManager::Instance) MenuManager::Instance->showMedBanner();
}

void ADSCALL::onDisable() {
    if (MenuManager::Instance) MenuManager::Instance->hideMedBanner();
}

void adscallGameplay::onEnable() {
    if (GameManager::Instance) GameManager::Instance->showMedBanner();
}

void adscallGameplay::onDisable() {
    if (GameManager::Instance) GameManager::Instance->hideMedBanner();
}
