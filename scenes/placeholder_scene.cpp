/*
 * At start it logs, makes the run-long objects, then asks for the next scene, skipping whatever is
 * unset.
 */
#include "scenes/placeholder_scene.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/InitializeGame.h"

namespace scenes {

void ScenePlaceholder::onStart() {
    if (!message.empty()) eng::Log::info(message);
    if (ensureRunLong) ensureRunLongObjects(world());
    if (!openNext.empty()) world().loadScene(openNext);
}

}  // namespace scenes
