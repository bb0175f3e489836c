#include "scenes/driving/GameplayDriving.h"

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderers.h"
#include "engine/traffic/traffic.h"
#include "game/gameplay/LevelScripts.h"
#include "engine/render/camera.h"
#include "engine/ui/controls.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/core/DataHolder.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SpawnArea.h"
#include "game/gameplay/MapLine.h"
#include "game/gameplay/PanelPause.h"
#include "game/gameplay/UIManager_Pro.h"
#include "game/vehicle/HudControls.h"
#include "game/vehicle/PedalButton.h"
#include "scenes/driving/CarSupport.h"
#include "scenes/driving/RingCourse.h"
#include "scenes/driving/RouteLine.h"
#include "scenes/driving/SoundPages.h"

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

// Street-light poles at the kerbs of the central crossings: they stand still until a car
// knocks them over.
void placePoles(eng::World& w, eng::GameObject* cityRoot) {
    auto m = std::make_shared<eng::Material>("Pole");
    m->setColor({0.35f, 0.37f, 0.4f, 1});
    auto* poles = w.createObject("BreakablePoles", cityRoot);
    const float kerb = 10.5f;
    int n = 0;
    for (float cx : {-40.0f, 40.0f})
        for (float cz : {-40.0f, 40.0f})
            for (float sx : {-1.0f, 1.0f}) {
                auto* pole = w.createObject("Pole" + std::to_string(++n), poles);
                pole->transform().setPosition({cx + sx * kerb, 2.0f, cz + kerb});
                auto* box = pole->addComponent<eng::BoxCollider>();
                box->size = {0.25f, 4, 0.25f};
                auto* rb = pole->addComponent<eng::Rigidbody>();
                rb->setMass(40);
                auto* r = pole->addComponent<eng::MeshRenderer>();
                r->mesh = eng::Mesh::box({0.25f, 4, 0.25f});
                r->setSharedMaterial(m);
                pole->addComponent<PoleDestroy>()->body = rb;
            }
}

}  // namespace

GameplayDriving installDriving(eng::World& w, UIManager_Pro* hud, GameManager* gm, eng::Camera* minimap,
                               eng::GameObject* cityRoot, DriftSpot spot) {
    GameplayDriving d;
    eng::GameObject* panel = hud ? hud->CarControlsPanel.get() : nullptr;
    if (!panel || !gm) {
        eng::Log::error("The gameplay HUD has no car controls panel: touch driving is not installed");
        return d;
    }
    retirePlaceholders(panel, panel->parent());
    d.controls = buildDrivingControls(w, panel);
    addSoundPages(w, d.controls, *hud);
    // The driving settings open over the whole HUD and hold the game still while open.
    if (auto* settings = d.controls.settingsPanel) {
        if (auto* canvas = canvasOf(panel)) settings->transform().setParent(&canvas->transform(), false);
        settings->addComponent<PanelPause>();
    }
    // One gear readout: the driving controls' gear box, written by the gameplay controller
    // from the driven car (the HUD's own box is retired above).
    if (auto* gear = d.controls.gear) {
        gm->GearText = gear->label.get();
        gear->setEnabled(false);
    }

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

    // Car data, brake lights and wrecked bodies from the menu's car list; the refuel bar.
    auto carList = eng::assets::loadJson(w, "menu/cars.json");
    addCarSupport(w, *gm, hud, carList && carList->contains("cars") ? (*carList)["cars"] : nlohmann::json::array());
    if (auto* canvas = canvasOf(panel)) addRefuelBar(w, *hud, canvas);

    d.route = addRouteLine(w, gm->Mapline.get(), minimap);

    // The phone's spawn area, a car-sized volume in front of the player.
    auto* spawnArea = w.createObject("SpawnArea");
    auto* areaBody = spawnArea->addComponent<eng::Rigidbody>();
    areaBody->setKinematic(true);
    auto* areaBox = spawnArea->addComponent<eng::BoxCollider>();
    areaBox->size = {3.0f, 2.0f, 5.0f};
    areaBox->isTrigger = true;
    spawnArea->addComponent<DetectSpawn>();
    spawnArea->addComponent<SpawnAreaFollower>();
    if (cityRoot) placePoles(w, cityRoot);
    // The drift counter lives in the HUD's main layer, under the objective and beneath the
    // pause and result panels, so its numbers never print over their titles.
    if (auto* hudRoot = panel->parent(); hudRoot && cityRoot)
        d.drift = buildDriftArea(w, hudRoot, cityRoot, spot.center, spot.size);
    // A ring run along the southern avenue in the open world, with its reset button.
    bool openWorld = !DataHolder::Instance || DataHolder::Instance->CurrentModeType == ModeTypes::OpenWorld;
    if (auto* canvas = canvasOf(panel); canvas && cityRoot && openWorld)
        d.rings = buildRingCourse(w, cityRoot, canvas, {{-150, 0, -200}, {-90, 0, -200}, {-30, 0, -200}, {30, 0, -200},
                                                          {90, 0, -200}, {150, 0, -200}},
                                  [] { eng::Log::info("Ring run complete"); });
    return d;
}

}  // namespace scenes::driving
