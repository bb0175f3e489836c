/*
 * Uses a one-shot timer, so nothing here polls per frame.
 */
#include "game/core/SceneChange.h"

#include "engine/core/world.h"

void SceneChange::onStart() {
    invoke(&SceneChange::callScene, kWaitSeconds);
}

void SceneChange::callScene() {
    world().loadScene(1);
}
