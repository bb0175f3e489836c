#include "game/services/ADSCALL.h"

// The controllers come from the menu and gameplay subsystems; until a build has them, the
// hooks have no controller to reach and do nothing.
#if __has_include("game/menu/MenuManager.h")
#include "game/menu/MenuManager.h"
#define SIDESTREET_HAS_MENU 1
#endif
#if __has_include("game/gameplay/GameManager.h")
#include "game/gameplay/GameManager.h"
#define SIDESTREET_HAS_GAMEPLAY 1
#endif

void ADSCALL::onEnable() {
#ifdef SIDESTREET_HAS_MENU
    if (MenuManager::Instance) MenuManager::Instance->showMedBanner();
#endif
}

void ADSCALL::onDisable() {
#ifdef SIDESTREET_HAS_MENU
    if (MenuManager::Instance) MenuManager::Instance->hideMedBanner();
#endif
}

void adscallGameplay::onEnable() {
#ifdef SIDESTREET_HAS_GAMEPLAY
    if (GameManager::Instance) GameManager::Instance->showMedBanner();
#endif
}

void adscallGameplay::onDisable() {
#ifdef SIDESTREET_HAS_GAMEPLAY
    if (GameManager::Instance) GameManager::Instance->hideMedBanner();
#endif
}
