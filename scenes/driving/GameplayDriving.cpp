#include "scenes/driving/GameplayDriving.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/controls.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/MapLine.h"
#include "game/gameplay/UIManager_Pro.h"
#include "game/vehicle/HudControls.h"
#include "game/vehicle/PedalButton.h"
#include "scenes/driving/RouteLine.h"

namespace scenes::driving {

namespace {

eng::GameObject* canvasOf(eng::GameObject* o) {
    for (; o; o = o->parent())
        if (o->getComponent<eng::Canvas>()) return o;
    return nullptr;
}

// Stand-in pedals and the plain gear box of the HUD give way to the driving controls.
void retirePlaceholders(eng::GameObject* panel, eng::GameObject* hudRoot) {
    for (auto* child : panel->children())
        for (const char* name : {"Left", "Right", "Accelerate", "Brake"})
            if (child->name == name) child->setActive(false);
    if (!hudRoot) return;
    for (auto* child : hudRoot->children())
        if (child->name == "Gear" && !child->getComponent<GearDisplay>()) child->setActive(false);
}

}  // namespace

GameplayDriving installDriving(eng::World& w, UIManager_Pro* hud, GameManager* gm, eng::Camera* minimap,
                               eng::GameObject* cityRoot) {
    GameplayDriving d;
    eng::GameObject* panel = hud ? hud->CarControlsPanel.get() : nullptr;
    if (!panel || !gm) {
        eng::Log::error("The gameplay HUD has no car controls panel: touch driving is not installed");
        return d;
    }
    retirePlaceholders(panel, panel->parent());
    d.controls = buildDrivingControls(w, panel);

    // The HUD's brake lights follow the on-screen brake too.
    eng::Ref<GameManager> manager = gm;
    if (auto* relay = d.controls.brake->gameObject().getComponent<PointerRelay>()) {
        relay->onDown.addListener([manager] {
            if (auto* g = manager.get()) g->brakedown();
        });
        relay->onUp.addListener([manager] {
            if (auto* g = manager.get()) g->breakup();
        });
    }

    for (auto& car : gm->PlayersCars)
        if (auto* o = car.DrivableCar.get())
            if (auto* v = o->getComponent<eng::VehicleController>()) v->useNitro = true;

    d.route = addRouteLine(w, gm->Mapline.get(), minimap);
    if (auto* canvas = canvasOf(panel); canvas && cityRoot)
        d.drift = buildDriftArea(w, canvas, cityRoot, {240, 0, -240}, 50);
    return d;
}

}  // namespace scenes::driving
