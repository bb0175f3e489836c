/*
 * Each fixed step, places this object a set distance in front of the current player, turned to the
 * same level heading.
 */
#include "game/gameplay/SpawnArea.h"

#include "engine/core/world.h"
#include "game/gameplay/GameManager.h"

void SpawnAreaFollower::onFixedUpdate() {
    GameManager* gm = GameManager::Instance;
    eng::GameObject* player = gm ? gm->CurrentPlayer.get() : nullptr;
    if (!player) return;
    const eng::Transform& t = player->transform();
    // Level with the street, whatever the car's pitch on a ramp.
    eng::Vec3 ahead = t.forward();
    ahead.y = 0;
    // A player facing straight up or down has almost no level part, so world forward stands in for
    // a vector that cannot be normalised.
    ahead = ahead.sqrLength() > 1e-6f ? ahead.normalized() : eng::Vec3::forward();
    transform().setPositionAndRotation(t.position() + ahead * distance + eng::Vec3{0, height, 0},
                                       eng::Quat::lookRotation(ahead));
}
