/*
 * Places the camera beside the current parked car after the frame's updates, or leaves it alone
 * when there is none.
 */
#include "game/gameplay/ParkedCarCamera.h"

#include "game/gameplay/GameManager.h"

void ParkedCarCamera::onLateUpdate() {
    GameManager* gm = GameManager::Instance;
    if (!gm || !gm->CurrentDummyCar) return;
    auto& car = gm->CurrentDummyCar->transform();
    eng::Vec3 at = car.position();
    // With distance 9, this is 9 to the right and 3.6 forward.
    eng::Vec3 side = car.right() * distance + car.forward() * (distance * 0.4f);
    transform().setPosition(at + side + eng::Vec3{0, height, 0});
    transform().lookAt(at);
}
