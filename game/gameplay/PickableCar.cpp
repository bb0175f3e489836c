/*
 * Turns the player's trigger contacts into an offer to get in, and helps resolve which object a
 * collider stands for. Entering stores this car in GameManager before the button appears, so the
 * choice is ready when it is pressed.
 */
#include "game/gameplay/PickableCar.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/core/DataHolder.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/UIManager_Pro.h"

bool isTaggedPlayer(eng::Collider& collider) {
    if (collider.gameObject().compareTag("Player")) return true;
    auto* body = collider.attachedRigidbody();
    return body && body->gameObject().compareTag("Player");
}

// A tag on the collider's own object wins even if it has a body; only an untagged one defers to
// the body.
eng::GameObject& contactObject(eng::Collider& collider) {
    if (collider.gameObject().tag != "Untagged") return collider.gameObject();
    auto* body = collider.attachedRigidbody();
    return body ? body->gameObject() : collider.gameObject();
}

void PickableCar::onStart() {
    if (DataHolder::Instance && DataHolder::Instance->CurrentModeType == ModeTypes::PickDrop && ArrowEffect)
        ArrowEffect->setActive(false);
}

void PickableCar::onTriggerEnter(eng::Collider& other) {
    GameManager* gm = GameManager::Instance;
    // A player already driving does not change the chosen car.
    if (!gm || !isTaggedPlayer(other) || !gm->onFoot()) return;
    gm->CurrentPlayerCarNum = CarIndex;
    gm->CurrentDummyCar = &gameObject();
    if (auto* hud = UIManager_Pro::Instance; hud && hud->GetInCar)
        hud->GetInCar->gameObject().setActive(true);
}

// Only the button goes; GameManager keeps its chosen car and index.
void PickableCar::onTriggerExit(eng::Collider& other) {
    if (!isTaggedPlayer(other)) return;
    if (auto* hud = UIManager_Pro::Instance; hud && hud->GetInCar)
        hud->GetInCar->gameObject().setActive(false);
}
