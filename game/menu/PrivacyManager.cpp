/*
 * At start either loads the next scene, when acceptance is already stored, or shows the panel; the
 * accept button then stores the key and loads that same scene, while the link buttons leave stored
 * state untouched.
 */
#include "game/menu/PrivacyManager.h"

#include "engine/core/world.h"

void PrivacyManager::onStart() {
    // Only the key's presence matters: any stored value counts as accepted.
    if (world().prefs().hasKey(kAcceptedKey)) {
        world().loadScene(kNextSceneIndex);
        return;
    }
    if (PrivacyPanel) PrivacyPanel->setActive(true);
}

void PrivacyManager::AcceptBtn() {
    world().prefs().setInt(kAcceptedKey, 1);
    world().loadScene(kNextSceneIndex);
}

void PrivacyManager::PrivacyPolicyBtn() {
    if (!PrivacyPolicyURL.empty()) world().app().openURL(PrivacyPolicyURL);
}

void PrivacyManager::TermsConditionsBtn() {
    if (!TermsURL.empty()) world().app().openURL(TermsURL);
}
