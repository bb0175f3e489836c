#include "scenes/scene_list.h"

#include "engine/core/world.h"
#include "engine/sdk/services.h"
#include "scenes/boot_scene.h"
#include "scenes/gameplay/gameplay_scene.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/sandbox_scene.h"
#include "scenes/templates.h"

namespace scenes {

// The build order matters: index 1 is the scene that SceneChange and the privacy acceptance
// open. See docs/scenes.md.
void registerAll(eng::World& world, const std::vector<std::string>& settings) {
    // The local ad, consent and review services read "ads-sim.json", then the --set flags.
    sdk::Services::install(world, settings);
    registerTemplates(world);
    world.scenes().add("Privacy", menu::buildPrivacyScene);
    world.scenes().add("Boot", buildBootScene);
    world.scenes().add("garage-hub", menu::buildMenuScene);
    world.scenes().add("GamePlay", [settings](eng::World& w) { gameplay_scene::buildGamePlayScene(w, settings); });
    world.scenes().add("Sandbox", buildSandboxScene);  // developer test city: sidestreet --sandbox
}

}  // namespace scenes
