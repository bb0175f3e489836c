#include "scenes/gameplay/gameplay_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/clip_loader.h"
#include "engine/character/third_person_character.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/render/camera.h"
#include "engine/render/particles.h"
#include "engine/traffic/traffic.h"
#include "engine/vehicle/vehicle_camera.h"
#include "game/audio/MusicPlayers.h"
#include "game/audio/SoundManager.h"
#include "game/camera/DrivingViews.h"
#include "game/camera/ShowcaseCameras.h"
#include "game/camera/SmallCameras.h"
#include "game/camera/WalkingViews.h"
#include "game/core/DataHolder.h"
#include "game/effects/CullingMask.h"
#include "game/effects/TextureEffects.h"
#include "game/gameplay/CutsceneDirector.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/KeyboardControls.h"
#include "game/gameplay/LevelScripts.h"
#include "game/gameplay/MissionManager.h"
#include "game/gameplay/ParkedCarCamera.h"
#include "game/gameplay/Passenger.h"
#include "game/gameplay/RouteAutopilot.h"
#include "game/gameplay/TriggerHandler.h"
#include "game/gameplay/WalkControls.h"
#include "game/garage/TargetChanger.h"
#include "game/vehicle/CarHolders.h"
#include "scenes/ads_object.h"
#include "scenes/driving/GameplayDriving.h"
#include "scenes/gameplay/car_builder.h"
#include "scenes/gameplay/challenge_builder.h"
#include "scenes/gameplay/city_builder.h"
#include "scenes/gameplay/city_props.h"
#include "scenes/gameplay/companions_builder.h"
#include "scenes/gameplay/hud_builder.h"
#include "scenes/gameplay/level_builder.h"
#include "scenes/gameplay/open_world_builder.h"
#include "scenes/gameplay/pedestrians_builder.h"
#include "scenes/gameplay/products_builder.h"
#include "scenes/gameplay/scene_kit.h"
#include "scenes/gameplay/tutorial_builder.h"
#include "scenes/gameplay/vehicle_kinds_builder.h"
#include "scenes/gameplay/watchers_builder.h"
#include "scenes/ui_helpers.h"

namespace gameplay_scene {

using eng::Color;
using eng::Vec3;

namespace {

// The initial values double as the fallback character: a missing field in the list keeps its
// default, and a missing list yields one character made of nothing else.
struct CharacterLook {
    std::string name = "Max";
    Color skin{0.94f, 0.76f, 0.62f, 1}, shirt{0.16f, 0.45f, 0.9f, 1}, pants{0.15f, 0.18f, 0.28f, 1};
};

// Needs an array of at least three numbers. Further elements, such as an alpha, are ignored and
// the result is opaque; null, another type or a shorter array gives the fallback.
Color colorOf(const nlohmann::json& j, Color fallback) {
    if (!j.is_array() || j.size() < 3) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), 1};
}

// The result is never empty, and buildGamePlayScene depends on that when it clamps the saved
// choice to size() - 1.
std::vector<CharacterLook> loadCharacters(eng::World& w) {
    std::vector<CharacterLook> out;
    if (auto j = eng::assets::loadJson(w, "menu/characters.json"); j && j->contains("characters")) {
        for (const auto& c : (*j)["characters"]) {
            CharacterLook look;
            look.name = c.value("name", look.name);
            // A missing key becomes a null JSON value, which colorOf answers with the default
            // already in look.
            look.skin = colorOf(c.value("skin", nlohmann::json()), look.skin);
            look.shirt = colorOf(c.value("shirt", nlohmann::json()), look.shirt);
            look.pants = colorOf(c.value("pants", nlohmann::json()), look.pants);
            out.push_back(look);
        }
    }
    if (out.empty()) out.push_back(CharacterLook{});
    return out;
}

eng::GameObject* buildCharacter(eng::World& w, const CharacterLook& look, const std::string& name) {
    auto* o = w.createObject(name);
    o->tag = "Player";
    eng::ThirdPersonCharacter::build(*o);
    buildCharacterFigure(w, o, {look.skin, look.shirt, look.pants});
    return o;
}

const char* kOnFootObjective = "Explore the city - walk to a car and get in";
const char* kDrivingObjective = "Explore the city - drive anywhere, get out to walk";

std::string objectiveFor(ModeTypes mode) {
    switch (mode) {
        case ModeTypes::CheckPoint:
            return "Drive through every checkpoint to the finish";
        case ModeTypes::PickDrop:
            return "Pick up the passenger and drop them off";
        case ModeTypes::Parking:
            return "Park in the marked bay before the time runs out";
        case ModeTypes::Drift:
            return "Drift to the target score before the time runs out";
        default:
            return kOnFootObjective;
    }
}

// The level names the menu's level list shows, by level number (index 0 unused).
std::vector<std::string> menuLevelNames(eng::World& w) {
    std::vector<std::string> names(1);
    if (auto j = eng::assets::loadJson(w, "menu/levels.json"); j && j->contains("levels"))
        for (const auto& l : (*j)["levels"]) {
            int n = l.value("number", 0);
            if (n < 1 || n > 100) continue;
            if ((int)names.size() <= n) names.resize(n + 1);
            names[n] = l.value("name", "");
        }
    return names;
}

// Matches the whole string, so only "key=1" switches a setting on; "key=true" or "key=01" does
// not.
bool settingOn(const std::vector<std::string>& settings, const std::string& key) {
    for (const auto& s : settings)
        if (s == key + "=1") return true;
    return false;
}

// "gameplay.mode=1" and the like, for opening a level directly from the command line.
void applyStartSettings(DataHolder& d, const std::vector<std::string>& settings) {
    for (const auto& s : settings) {
        auto eq = s.find('=');
        if (eq == std::string::npos) continue;
        std::string key = s.substr(0, eq);
        if (key.rfind("gameplay.", 0) != 0) continue;  // another part's setting
        int value = 0;
        try {
            // stoi accepts a number followed by other characters, so "2x" counts as 2. Text
            // without a leading number and numbers too large for int both throw, and the setting
            // is skipped with a warning.
            value = std::stoi(s.substr(eq + 1));
        } catch (const std::exception&) {
            eng::Log::warning("Ignoring setting " + s + ": not a number");
            continue;
        }
        // The range check comes before the cast, so CurrentModeType only receives values below
        // kModeTypesCount. Values out of range are dropped without a message, and when a key is
        // repeated the last valid one wins.
        if (key == "gameplay.mode" && value >= 0 && value < kModeTypesCount)
            d.CurrentModeType = static_cast<ModeTypes>(value);
        else if (key == "gameplay.level" && value >= 1)
            d.CurrentLevel = value;
        else if (key == "gameplay.car" && value >= 0)
            d.SelectedPlayerCar = value;
    }
}

// Cars circling blocks on the right-hand lane (clockwise seen from above, the block on their
// right), a few per block.
void buildTraffic(eng::World& w, const City& city, const nlohmann::json& data) {
    auto& traffic = eng::TrafficSystem::of(w);
    const float inner = city.spacing * 0.5f - data.value("laneOffset", 3.5f);
    const float limit = data.value("speedLimit", 40.0f);
    const int perBlock = data.value("carsPerBlock", 2);
    // Wheels roll at the speed limit: degrees per second for a 0.34 m tyre.
    const float spin = limit / 3.6f / 0.34f * 57.29578f;
    const Color paints[] = {{0.8f, 0.8f, 0.82f, 1},
                            {0.15f, 0.2f, 0.45f, 1},
                            {0.55f, 0.1f, 0.1f, 1},
                            {0.2f, 0.2f, 0.22f, 1},
                            {0.9f, 0.75f, 0.2f, 1}};
    uint32_t seed = 11;
    int painted = 0;
    for (const auto& b : data.value("blocks", nlohmann::json::array())) {
        Vec3 c = gridNode(city, b[0].get<float>() + 0.5f, b[1].get<float>() + 0.5f);
        auto ids = traffic.graph.addLoop({c + Vec3{-inner, 0, -inner}, c + Vec3{-inner, 0, inner},
                                          c + Vec3{inner, 0, inner}, c + Vec3{inner, 0, -inner}},
                                         limit);
        for (int k = 0; k < perBlock; ++k) {
            auto* car = traffic.spawn(w, ids[(k * 2) % ids.size()], seed++);
            if (!car) continue;
            // A car the player hits brakes and goes away.
            car->gameObject().addComponent<destroytraffic>();
            Color col = paints[painted++ % 5];
            dressTrafficCar(w, &car->gameObject(), col, painted, city.plain);
            for (float x : {-0.8f, 0.8f})
                for (float z : {-1.3f, 1.3f}) {
                    // The hub turns about the axle (its x axis); the tyre lies across it.
                    auto* hub = w.createObject("WheelHub", &car->gameObject());
                    hub->transform().setLocalPosition({x, 0.34f, z});
                    hub->addComponent<WheelSpin>()->SpinSpeed = spin;
                    auto* wheel = meshObject(w, "Wheel", hub, eng::Mesh::cylinder(0.34f, 0.25f, 12),
                                             paint("TrafficTyre", {0.05f, 0.05f, 0.05f, 1}), {0, 0, 0});
                    wheel->transform().setLocalEulerAngles({0, 0, 90});
                }
        }
    }
}

// Nothing that leaves the city falls for ever: a car that drops below the streets is put back
// on the quay road, and a walker who falls further opens the failure panel (restart or home).
void placeFallCatchers(eng::World& w, const City& city, eng::GameObject* failPanel) {
    auto* catchers = w.createObject("FallCatchers", city.root);
    auto* spot = w.createObject("FallRespawnSpot", catchers);
    if (!city.respawnPoints.empty()) {
        auto& p = city.respawnPoints[city.respawnPoints.size() / 2]->transform();
        spot->transform().setPositionAndRotation(p.position(), p.rotation());
    }
    auto* cars = triggerBox(w, "CarCatcher", catchers, {0, -30, 0}, {3000, 10, 3000}, "Untagged");
    cars->addComponent<Respawn>()->Ps = spot;
    auto* walkers = triggerBox(w, "WalkerCatcher", catchers, {0, -60, 0}, {3000, 10, 3000}, "Untagged");
    walkers->addComponent<waterfails>()->failPanel = failPanel;
}

}  // namespace

void buildGamePlayScene(eng::World& w, const std::vector<std::string>& settings) {
    const bool plain = settingOn(settings, "gameplay.plain");
    if (!w.templates().find("Wheels/Wheel0")) registerWheelTemplates(w, plain);
    DataHolder* holder = DataHolder::Instance;
    if (!holder) {
        // Opened directly: the holder made here takes its place when the scene's creation
        // events run, so the start settings go straight onto its component.
        eng::GameObject* saver = w.instantiate("DataSaver");
        holder = saver ? saver->getComponent<DataHolder>() : nullptr;
        if (holder) applyStartSettings(*holder, settings);
    }
    if (!SoundManager::Instance) w.instantiate("SoundManager");
    // The checkpoint chime's player; the gameplay music itself comes from the sound manager,
    // so its own track list stays empty.
    if (!MusicPlayers::Instance()) {
        auto* mp = w.createObject("MusicPlayers");
        auto* player = mp->addComponent<MusicPlayers>();
        player->source = mp->addComponent<eng::AudioSource>();
        player->CheckPointSounrce = mp->addComponent<eng::AudioSource>();
        player->CheckPoint = eng::loadClip(w, "audio/checkpoint.wav");
    }
    scenes::ensureAdHandlerObject(w);
    ModeTypes mode = holder ? holder->CurrentModeType : ModeTypes::OpenWorld;
    bool mission = mode == ModeTypes::CheckPoint || mode == ModeTypes::PickDrop;
    // Parking and drift levels run under the clock like the missions.
    bool timed = mission || mode == ModeTypes::Parking || mode == ModeTypes::Drift;

    auto cityData = eng::assets::loadJson(w, "gameplay/city.json");
    auto levelData = eng::assets::loadJson(w, "gameplay/levels.json");
    if (!cityData || !levelData) {
        eng::Log::error("The gameplay city or its levels are missing; the scene stays empty");
        return;
    }
    City city = buildCity(w, *cityData, plain);
    StreetDressing dressing = plain ? StreetDressing{} : dressStreets(w, city, *cityData);
    buildWatchers(w, city.root, *cityData);
    // People on the pavements around the player (none at the lowest graphics quality).
    buildPedestrians(w, city, dressing, cityData->value("pavement", 3.0f));
    // "gameplay.spawn=X,Z" starts the walk elsewhere (demonstrations and pictures).
    for (const auto& st : settings) {
        float x = 0, z = 0;
        if (st.rfind("gameplay.spawn=", 0) == 0 && std::sscanf(st.c_str() + 15, "%f,%f", &x, &z) == 2 &&
            std::isfinite(x) && std::isfinite(z))
            city.characterSpawn->transform().setPosition({x, 0.05f, z});
    }

    auto* sun = w.createObject("Sun");
    auto* light = sun->addComponent<eng::Light>();
    sun->transform().setEulerAngles({50, -35, 0});
    auto* skyObj = w.createObject("Sky");
    auto* sky = skyObj->addComponent<eng::Sky>();
    if (settingOn(settings, "gameplay.night")) {
        // Night: moonlight, a dark sky and the street lamps glowing.
        light->color = {0.55f, 0.62f, 0.9f, 1};
        light->intensity = 0.35f;
        light->ambient = {0.16f, 0.18f, 0.28f, 1};
        sky->topColor = {0.02f, 0.03f, 0.09f, 1};
        sky->horizonColor = {0.10f, 0.12f, 0.22f, 1};
        sky->groundColor = {0.05f, 0.05f, 0.07f, 1};
        sky->sunSize = 0.02f;
        if (dressing.lampGlow) dressing.lampGlow->setColor("_EmissionColor", {1.4f, 1.2f, 0.8f, 1});
    }
    skyObj->addComponent<CubemapRotation>();  // the sky's tilt, as its material's "_Rotation"
    w.createObject("SkidMarks")->addComponent<eng::SkidMarks>();

    // ---- The player: characters, cameras, minimap
    auto characters = loadCharacters(w);
    int chosen = holder ? std::clamp(holder->SelectedPlayerCharacter, 0, (int)characters.size() - 1) : 0;
    auto* charCam = w.createObject("PlayerCharacterCam");
    charCam->tag = "MainCamera";
    charCam->addComponent<eng::Camera>()->farClipPlane = 900;
    auto* follow = charCam->addComponent<eng::CharacterFollowCamera>();
    std::vector<Player> players;
    eng::GameObject* onFoot = nullptr;
    for (int i = 0; i < (int)characters.size(); ++i) {
        auto* c = buildCharacter(w, characters[i], i == chosen ? "OnFootController" : characters[i].name);
        c->getComponent<eng::ThirdPersonCharacter>()->view = charCam;
        c->transform().setPositionAndRotation(city.characterSpawn->transform().position(),
                                              city.characterSpawn->transform().rotation());
        // A walker who ends up in the river is brought back to the quay like a car.
        c->addComponent<WaterFallController>();
        c->setActive(i == chosen);
        if (i == chosen) onFoot = c;
        players.push_back(Player{c});
    }
    follow->target = onFoot;
    // The street view of the walking camera: it walks the streets after the walker along the
    // navigation mesh, a few steps back and above head height, and turns to look at them.
    auto* walkViews = charCam->addComponent<WalkingViews>();
    walkViews->behind = follow;
    auto* streetAgent = charCam->addComponent<eng::NavMeshAgent>();
    streetAgent->speed = 8;
    streetAgent->stoppingDistance = 4.5f;
    streetAgent->baseOffset = 2.4f;
    streetAgent->updateRotation = false;
    walkViews->agent = streetAgent;
    walkViews->mover = charCam->addComponent<CameraMover>();
    walkViews->mover->agent = streetAgent;
    walkViews->mover->target = onFoot;
    walkViews->look = charCam->addComponent<SmoothFollow>();
    walkViews->look->newTarget = onFoot;
    walkViews->look->rotationSpeed = 4;
    if (onFoot) walkViews->lookPoint = onFoot->addComponent<TargetValues>();
    streetAgent->setEnabled(false);
    walkViews->mover->setEnabled(false);
    walkViews->look->setEnabled(false);
    if (onFoot) buildDog(w, onFoot, onFoot->getComponent<eng::Animator>());
    // Lamps, trees and benches are small: the walking and driving cameras stop drawing them sooner.
    const CullingMask propsCull{kPropsLayer, 100};
    charCam->getComponent<eng::Camera>()->layerCullDistances[propsCull.LayerToCull] = propsCull.CullDistance;
    auto* carCamObj = w.createObject("PlayerCarCam");
    carCamObj->tag = "MainCamera";
    carCamObj->addComponent<eng::Camera>()->farClipPlane = 900;
    carCamObj->getComponent<eng::Camera>()->layerCullDistances[propsCull.LayerToCull] =
        propsCull.CullDistance;
    auto* carCam = carCamObj->addComponent<eng::VehicleCamera>();
    // Keeps the chase camera in front of buildings between it and the car.
    carCamObj->addComponent<MyVCamCollider>();
    // The camera button steps through the driving views; the far chase and the top-down view
    // wait disabled until their turn.
    auto* views = carCamObj->addComponent<DrivingViews>();
    views->chase = carCam;
    views->far = carCamObj->addComponent<CameraController>();
    views->far->distance = 12;
    views->far->height = 5;
    views->far->setEnabled(false);
    views->top = carCamObj->addComponent<IsoCamera>();
    views->top->setEnabled(false);
    // The drone view circles a rig that eases after whatever the player drives (retargeted at
    // once after a swap), looking down at the car while it turns; the wall guard keeps
    // buildings out of its line of sight.
    auto* droneRig = w.createObject("DroneRig");
    auto* rigFollow = droneRig->addComponent<CameraFollow>();
    rigFollow->follows = CameraFollow::Follows::Player;
    rigFollow->followSpeed = 12;
    views->drone = carCamObj->addComponent<AutoCamera>();
    views->drone->subject = droneRig;
    views->drone->initX = -4, views->drone->initY = 7, views->drone->initZ = 0;
    views->drone->secondPoint = {-2.9f, 13.4f, -3.4f};
    views->drone->thirdPoint = {-5.4f, 13.5f, 0.3f};
    views->drone->setEnabled(false);
    views->avoid = carCamObj->addComponent<CameraAvoid>();
    views->avoid->virtualCamera = carCamObj;
    views->avoid->obstacleLayer = ~eng::layerBit(kPropsLayer);
    views->avoid->triggers = eng::QueryTriggerInteraction::Ignore;
    views->avoid->setEnabled(false);
    carCamObj->setActive(false);
    auto* miniMap = w.createObject("MiniMapCamera");
    auto* miniEye = w.createObject("MiniMapEye", miniMap);
    miniEye->transform().setLocalPosition({0, 140, 0});
    miniEye->transform().setLocalEulerAngles({90, 0, 0});
    auto* mini = miniEye->addComponent<eng::Camera>();
    mini->orthographic = true;
    mini->orthographicSize = 70;
    mini->rect = {0.80f, 0.52f, 0.18f, 0.3f};
    mini->depth = 2;
    mini->clearFlags = eng::CameraClear::SolidColor;
    // Seen from 140 m up, every street lamp and tree it shows is within 250 m; quality 0 halves
    // that and leaves the small things off the map.
    mini->layerCullDistances[kPropsLayer] = 250;
    auto* parkedCam = w.createObject("DummyCarCamera");
    parkedCam->addComponent<eng::Camera>()->depth = 3;
    parkedCam->addComponent<ParkedCarCamera>();
    parkedCam->setActive(false);

    // ---- Player cars, drivable and parked, in the menu's order
    auto* allParked = w.createObject("AllDummyCars");
    std::vector<PlayerCar> cars;
    auto looks = loadCarList(w);
    for (auto& look : looks) look.plain = plain;
    for (int k = 0; k < (int)looks.size(); ++k) {
        PlayerCar pc =
            buildPlayerCar(w, looks[k], k, city.parkedFirst + city.parkedStep * (float)k, city.parkedYaw);
        pc.DummyVehicle->transform().setParent(&allParked->transform(), true);
        cars.push_back(pc);
    }

    // The phone's bikes and helicopters follow the cars in the vehicle list; their parked
    // versions wait out of sight until the phone or a ride brings them.
    std::vector<int> bikeSlots, airSlots;
    std::vector<KindLook> bikeLooks, airLooks;
    if (mode == ModeTypes::OpenWorld) {
        bikeLooks = {{"Street Hawk", {0.9f, 0.2f, 0.15f, 1}, true},
                     {"Road King", {0.15f, 0.3f, 0.75f, 1}, false}};
        airLooks = {{"Sky Hopper", {0.95f, 0.7f, 0.1f, 1}, true},
                    {"Rescue One", {0.85f, 0.15f, 0.15f, 1}, false}};
        for (const auto& look : bikeLooks) {
            int k = static_cast<int>(cars.size());
            PlayerCar pc = buildBike(w, look, k, {0, -50, 0}, 0);
            pc.DummyVehicle->transform().setParent(&allParked->transform(), true);
            pc.DummyVehicle->setActive(false);
            cars.push_back(pc);
            bikeSlots.push_back(k);
        }
        for (const auto& look : airLooks) {
            int k = static_cast<int>(cars.size());
            PlayerCar pc = buildHelicopter(w, look, k, {0, -50, 0}, 0);
            pc.DummyVehicle->transform().setParent(&allParked->transform(), true);
            pc.DummyVehicle->setActive(false);
            cars.push_back(pc);
            airSlots.push_back(k);
        }
    }

    // Traffic drives the streets in every mode; a car the player hits goes away.
    eng::TrafficSystem::of(w).graph = eng::TrafficGraph{};  // the system outlives the scene
    if (cityData->contains("traffic")) buildTraffic(w, city, (*cityData)["traffic"]);

    // ---- Levels and controllers
    Levels levels = buildLevels(w, *levelData, city.roadWidth);
    HudOptions hudOptions{timed, objectiveFor(mode)};
    if (mode == ModeTypes::OpenWorld) {
        hudOptions.objectiveOnFoot = kOnFootObjective;
        hudOptions.objectiveDriving = kDrivingObjective;
    }
    Hud hud = buildHud(w, hudOptions);
    if (hud.manager->MiniMap) hud.manager->MiniMap->camera = mini;
    UIManager_Pro* ui = hud.manager;
    auto* fade = scenes::makePanel(w, &ui->gameObject(), "FadeScreen", {0, 0, 0, 0.35f});
    fade->setActive(false);
    placeFallCatchers(w, city, ui->FailPanel.get());

    auto* gmObj = w.createObject("GameManager");
    auto* gm = gmObj->addComponent<GameManager>();
    auto* controls = gmObj->addComponent<KeyboardControls>();
    controls->joystick = hud.joystick;
    controls->jump = hud.jump;
    gm->CharacterSpawnPosForOpenWorld = city.characterSpawn;
    gm->DummyCarSpawnPosForOpenWorld = city.dummyCarSpawn;
    gm->SelectedCarpos = city.selectedCarPos;
    gm->MiniMapCamera = miniMap;
    gm->PlayerCharacterCam = charCam;
    gm->PlayerCharacters = players;
    gm->PlayerCarCam = carCam;
    gm->PlayersCars = cars;
    gm->Mapline = w.createObject("Mapline");
    gm->FadeScreen = fade;
    gm->DummyCarCamera = parkedCam;
    gm->PlayerBasic = onFoot;
    gm->GearText = hud.gearText;
    for (auto* p : city.respawnPoints) gm->RespawnPositions.push_back(p);
    gm->AllDummyCars = allParked;
    gm->cam = carCamObj;

    // A demonstration run: the autopilot drives the chosen level's route.
    if (settingOn(settings, "gameplay.autopilot") && holder && mission) {
        const char* list = mode == ModeTypes::CheckPoint ? "checkpointLevels" : "pickDropLevels";
        const auto& levelsList = (*levelData)[list];
        int n = holder->CurrentLevel;
        if (n >= 1 && n < (int)levelsList.size() && levelsList[n].contains("route")) {
            auto* pilot = gmObj->addComponent<RouteAutopilot>();
            for (const auto& p : levelsList[n]["route"]) pilot->route.push_back(vec3(p));
        }
    }

    if (mode == ModeTypes::OpenWorld) {
        registerPropTemplates(w);
        OpenWorldContent content;
        const int carCount = static_cast<int>(looks.size());
        for (int k = 0; k < carCount; ++k)
            content.cars.push_back({looks[k].name, k, "phone/car", looks[k].body});
        content.cars.push_back({"Ramp", 26, "phone/ramp", {0.75f, 0.78f, 0.85f, 1}});
        content.cars.push_back({"Cones", 30, "phone/cone", {1, 0.5f, 0.1f, 1}});
        content.cars.push_back({"Container", 28, "phone/container", {0.3f, 0.55f, 0.95f, 1}});
        content.cars.push_back({"Barrier", 29, "phone/barrier", {0.85f, 0.85f, 0.8f, 1}});
        content.cars.push_back({"Big ramp", 33, "phone/ramp", {0.85f, 0.4f, 0.3f, 1}});
        for (int k = std::max(0, carCount - 4); k < carCount; ++k)
            content.offers.push_back({looks[k].name, k, "phone/car", looks[k].body});
        for (size_t i = 0; i < bikeLooks.size(); ++i)
            content.bikes.push_back(
                {bikeLooks[i].name, static_cast<int>(i), "phone/bike", bikeLooks[i].body});
        const int airProductSlots[2] = {25, 34};
        for (size_t i = 0; i < airLooks.size() && i < 2; ++i)
            content.air.push_back({airLooks[i].name, airProductSlots[i], "phone/heli", airLooks[i].body});
        content.products = phoneProducts(cars, carCount, airSlots, bikeSlots);
        content.codes = defaultDialCodes();
        buildOpenWorldLife(w, *ui, *gm, content);
        buildTutorial(w, *ui, city.selectedCarPos->transform().position());
    }

    auto* mm = w.createObject("MissionManager")->addComponent<MissionManager>();
    mm->CheckPointLevels = std::move(levels.checkpoint);
    mm->PickDropLevels = std::move(levels.pickDrop);
    mm->CurrentPlayer = onFoot;
    mm->CurrentPlayerCamera = charCam;
    {
        // A fly-over can be skipped: the control sits on the HUD canvas, outside the part the
        // cutscene hides.
        eng::GameObject* skip = w.createObject("SkipCutSceneButton", &ui->gameObject());
        skip->addComponent<eng::RectTransform>()->place({1, 0}, {-170, 120}, {260, 100});
        skip->addComponent<eng::Image>()->color = {0, 0, 0, 0.55f};
        eng::Ref<MissionManager> mmRef(mm);
        skip->addComponent<eng::Button>()->onClick.addListener([mmRef] {
            if (mmRef) mmRef->SkipCutScene();
        });
        scenes::makeText(w, skip, "Label", "SKIP \xE2\x96\xB6", {0.5f, 0.5f}, {0, 0}, {240, 90}, 40)->bold =
            true;
        skip->setActive(false);
        mm->SkipCutSceneButton = skip;
    }
    if (mission && holder) {
        eng::Ref<MissionManager> mmRef(mm);
        // Once the passenger sits in, the drop-off opens (with its glance at the way, if any).
        if (mode == ModeTypes::PickDrop)
            for (auto& pc : cars)
                if (pc.DummyVehicle)
                    if (auto* seat = pc.DummyVehicle->getComponentInChildren<Getplayer>(true))
                        seat->Seated.addListener([mmRef] {
                            if (mmRef) mmRef->SpawnNextDestination(nullptr);
                        });
        // A level with a failure cutscene shows it when its time runs out, before the result.
        const auto& list =
            (*levelData)[mode == ModeTypes::CheckPoint ? "checkpointLevels" : "pickDropLevels"];
        const int n = holder->CurrentLevel;
        if (n >= 0 && n < (int)list.size() && list[n].value("failCutscene", false) && levels.failCutScene) {
            mm->FailCutScene = levels.failCutScene;
            ui->OnTimeUp = [mmRef, ui] {
                if (ui->ObjectiveTxt) ui->ObjectiveTxt->text = "Time is up!";
                // The car no longer answers: no pedals or buttons that would do nothing.
                for (auto* o : {ui->CurrentControlsPanel.get(), ui->swapbtn.get(),
                                ui->GetOutOfCar ? &ui->GetOutOfCar->gameObject() : nullptr})
                    if (o) o->setActive(false);
                if (mmRef) mmRef->PlayFailCutScene();
            };
        }
    }
    scenes::driving::installDriving(w, ui, gm, mini, city.root, {city.driftCenter, city.driftSize});
    if (timed && !mission) {
        ChallengeLevels challenge =
            buildChallengeLevels(w, *levelData, mode, holder ? holder->CurrentLevel : 1, city.driftCenter);
        if (ui->Checkpointimage) ui->Checkpointimage->setActive(false);  // nothing to count
        if (!challenge.active) ui->GameGoing = false;                    // no such level: free roaming
    }

    // A level is called in the HUD as the menu's level list calls it.
    const auto names = menuLevelNames(w);
    for (auto* list : {&mm->CheckPointLevels, &mm->PickDropLevels})
        for (size_t n = 0; n < list->size(); ++n) {
            auto& l = (*list)[n];
            std::string name = n < names.size() && !names[n].empty() ? names[n] : l.LevelType;
            l.EventsToExecuteOnLevelStart.addListener([ui, name] {
                if (ui->ObjectiveTxt) ui->ObjectiveTxt->text = name + ": " + ui->ObjectiveTxt->text;
            });
        }
}

}  // namespace gameplay_scene
