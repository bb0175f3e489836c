#include "scenes/boot_scene.h"

#include "engine/core/assets.h"
#include "engine/core/world.h"
#include "engine/ui/controls.h"
#include "game/core/InitializeGame.h"
#include "scenes/ads_object.h"
#include "scenes/placeholder_scene.h"
#include "scenes/ui_helpers.h"

namespace scenes {
namespace {

void titleScreen(eng::World& world, const std::string& title, const std::string& subtitle) {
    eng::GameObject* canvas = makeCanvas(world, "Canvas");
    makePanel(world, canvas, "Background", {0.08f, 0.09f, 0.12f, 1});
    makeText(world, canvas, "Title", title, {0.5f, 0.5f}, {0, 120}, {1400, 160}, 110)->bold = true;
    if (!subtitle.empty())
        makeText(world, canvas, "Subtitle", subtitle, {0.5f, 0.5f}, {0, -40}, {1400, 80}, 44);
}

void placeholder(eng::World& world, const std::string& name, const std::string& message,
                 const std::string& next, bool ensureRunLong) {
    auto* p = world.createObject(name)->addComponent<ScenePlaceholder>();
    p->message = message;
    p->openNext = next;
    p->ensureRunLong = ensureRunLong;
}

}  // namespace

void buildBootScene(eng::World& world) {
    auto data = eng::assets::loadJson(world, "scenes/boot.json");
    // With a missing file or a non-object the empty object makes the value() calls below return
    // their defaults.
    nlohmann::json cfg = data && data->is_object() ? *data : nlohmann::json::object();

    eng::GameObject* canvas = makeCanvas(world, "Canvas");
    makePanel(world, canvas, "Background", {0.08f, 0.09f, 0.12f, 1});
    makeText(world, canvas, "Title", cfg.value("title", std::string("SIDESTREET")), {0.5f, 0.5f}, {0, 140},
             {1400, 180}, 120)
        ->bold = true;
    eng::Text* loading = makeText(world, canvas, "LoadingText", "0%", {0.5f, 0.5f}, {0, -80}, {600, 100}, 64);

    auto* init = world.createObject("InitializeGame")->addComponent<InitializeGame>();
    init->SceneToLoad = cfg.value("SceneToLoad", std::string("garage-hub"));
    // The component's own initial speed serves as the default, so it is defined in one place.
    init->loadingSpeed = cfg.value("loadingSpeed", init->loadingSpeed);
    init->loadingText = loading;

    ensureAdHandlerObject(world);
}

void buildPrivacyPlaceholder(eng::World& world) {
    placeholder(world, "Privacy", "", "Boot", false);
}

void buildGarageHubPlaceholder(eng::World& world) {
    titleScreen(world, "SIDESTREET", "Garage");
    // Asked for again although Boot does it too, so this scene also has a handler when it is
    // opened first.
    ensureAdHandlerObject(world);
    placeholder(world, "MenuPlaceholder", "garage-hub opened (menu placeholder)", "", true);
}

void buildGamePlayPlaceholder(eng::World& world) {
    titleScreen(world, "SIDESTREET", "City");
    ensureAdHandlerObject(world);
    placeholder(world, "GamePlayPlaceholder", "GamePlay opened (gameplay placeholder)", "", true);
}

}  // namespace scenes
