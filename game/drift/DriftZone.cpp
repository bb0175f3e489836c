/*
 * Turns physics callbacks into parameterless events, filtered by the player's tag. The relays keep
 * no state, so a car with several colliders can raise the same event once per collider.
 */
#include "game/drift/DriftZone.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace {
// The car's tag sits on its body's object; a child collider may carry none.
bool isPlayer(eng::Collider& c, const std::string& tag) {
    if (c.gameObject().compareTag(tag)) return true;
    auto* rb = c.attachedRigidbody();
    // A collider without a rigidbody can match only by its own tag.
    return rb && rb->gameObject().compareTag(tag);
}
}  // namespace

void PlayerTriggerRelay::onTriggerEnter(eng::Collider& other) {
    if (isPlayer(other, playerTag)) onPlayerEnter.invoke();
}

void PlayerTriggerRelay::onTriggerExit(eng::Collider& other) {
    if (isPlayer(other, playerTag)) onPlayerExit.invoke();
}

void PlayerHitRelay::onCollisionEnter(const eng::Collision& c) {
    bool player = (c.gameObject && c.gameObject->compareTag(playerTag)) ||
                  (c.rigidbody && c.rigidbody->gameObject().compareTag(playerTag));
    if (player) onPlayerHit.invoke();
}
