#include "scenes/scene_list.h"

#include "engine/core/world.h"
#include "scenes/boot_scene.h"
#include "scenes/gameplay/gameplay_scene.h"
#include "scenes/templates.h"

namespace scenes {

// The build order matters: index 1 is the scene that SceneChange and the privacy acceptance
// open. See docs/scenes.md.
void registerAll(eng::World& world, const std::vector<std::string>& settings) {
    registerTemplates(world);
    world.scenes().add("Privacy", buildPrivacyPlaceholder);
    world.scenes().add("Boot", buildBootScene);
    world.scenes().add("garage-hub", buildGarageHubPlaceholder);
    world.scenes().add("GamePlay", [settings](eng::World& w) { gameplay_scene::buildGamePlayScene(w, settings); });
}

}  // namespace scenes
