/*
 * Swaps the garage camera between two components of this object: choosing a part disables
 * CameraMover and enables SmoothFollow on it, while MainCarBtn retargets the follow to the car and
 * reverses the swap 2 seconds later.
 */
#include "game/garage/TargetChanger.h"

#include "engine/core/game_object.h"
#include "game/camera/SmallCameras.h"

void TargetChanger::lookAt(const eng::Ref<eng::GameObject>& part) {
    if (auto* mover = gameObject().getComponent<CameraMover>()) mover->setEnabled(false);
    if (auto* follow = gameObject().getComponent<SmoothFollow>()) {
        follow->setEnabled(true);
        follow->newTarget = part;
    }
}

void TargetChanger::MainCarBtn() {
    if (auto* follow = gameObject().getComponent<SmoothFollow>()) follow->newTarget = MainCar;
    invoke(&TargetChanger::doThis, 2.0f);
}

void TargetChanger::doThis() {
    if (auto* mover = gameObject().getComponent<CameraMover>()) mover->setEnabled(true);
    if (auto* follow = gameObject().getComponent<SmoothFollow>()) follow->setEnabled(false);
}
