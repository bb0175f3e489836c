/*
 * Keeps track of what the player controls, the character or a drivable car, and switches between
 * them. Each entry of PlayersCars pairs a drivable car with a dummy that stands in for it while
 * parked; getting in, getting out and swapping hand the pose from one to the other and toggle
 * which is active. CurrentPlayer, CurrentPlayerCamera and CurrentDummyCar are the shared state, so
 * a switch has to update them in step. onStart settles the character and car indexes that the
 * switches rely on. The remaining methods feed the HUD, the brake lights and the ads.
 */
#include "game/gameplay/GameManager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/core/DataHolder.h"
#include "game/gameplay/MapLine.h"
#include "game/gameplay/PickableCar.h"
#include "game/gameplay/TriggerHandler.h"
#include "game/gameplay/UIManager_Pro.h"
#include "game/gameplay/VehicleAccess.h"
#include "game/garage/CarParts.h"
#include "game/services/AdHandler.h"
#include "game/vehicle/HudControls.h"

GameManager* GameManager::Instance = nullptr;

namespace {
bool inOpenWorld() {
    return !DataHolder::Instance || DataHolder::Instance->CurrentModeType == ModeTypes::OpenWorld;
}
void setActive(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}
void copyPose(eng::GameObject& to, const eng::GameObject& from) {
    to.transform().setPositionAndRotation(from.transform().position(), from.transform().rotation());
}
}  // namespace

void GameManager::onCreate() {
    // The first manager created holds the slot; a later one leaves it alone, and onDestroy clears
    // it only for its holder.
    if (!Instance) Instance = this;
    if (!inOpenWorld()) invoke(&GameManager::StartMapLine, 3.0f);
}

void GameManager::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GameManager::onStart() {
    OnFootController = world().find("OnFootController");
    world().time().sleepTimeout = eng::SleepTimeout::NeverSleep;
    world().time().targetFrameRate = 60;
    vehicle_access::useMobileControl(world());
    if (DataHolder* d = DataHolder::Instance) {
        CurrentPlayerNum = d->SelectedPlayerCharacter;
        CurrentPlayerCarNum = d->SelectedPlayerCar;
    }
    // A stored choice that this scene has no entry for falls back to the first one.
    if (CurrentPlayerNum < 0 || CurrentPlayerNum >= static_cast<int>(PlayerCharacters.size())) {
        eng::Log::warning("No player character " + std::to_string(CurrentPlayerNum) +
                          " in this scene; using 0");
        CurrentPlayerNum = 0;
    }
    // An empty list also ends up with index 0, which is why each lookup by these two numbers first
    // checks that its list has entries.
    if (CurrentPlayerCarNum < 0 || CurrentPlayerCarNum >= static_cast<int>(PlayersCars.size())) {
        eng::Log::warning("No player car " + std::to_string(CurrentPlayerCarNum) + " in this scene; using 0");
        CurrentPlayerCarNum = 0;
    }
    if (!PlayerCharacters.empty()) CurrentPlayer = PlayerCharacters[CurrentPlayerNum].PlayerCharacter;
    // In the mission modes the start ends here: CurrentPlayer is chosen but not placed or
    // activated, and the timers below do not run.
    if (!inOpenWorld()) return;

    if (CurrentPlayer) {
        CurrentPlayer->transform().setPositionAndRotation({0, 0, 0}, eng::Quat::identity());
    }
    CurrentPlayerCamera = PlayerCharacterCam;
    ResetMiniMap();
    setActive(CurrentPlayer, true);
    if (!PlayersCars.empty()) {
        if (auto* dummy = PlayersCars[CurrentPlayerCarNum].DummyVehicle.get()) {
            dummy->setActive(true);
            if (SelectedCarpos) copyPose(*dummy, *SelectedCarpos);
        }
    }
    invokeRepeating(&GameManager::callComing, 90.0f, 90.0f);
    invokeRepeating(&GameManager::CarOfferPAnel, 120.0f, 120.0f);
    if (findAdHandler()) {
        AdsHandler->LoadStartupAds();
    }
    world().prefs().setInt("RampValue", 1);
    RampValue = world().prefs().getInt("RampValue", 1);
}

void GameManager::onUpdate() {
    if (onFoot()) return;
    eng::GameObject& car = *CurrentPlayer;
    vehicle_access::setFuelConsumption(car, true);
    vehicle_access::Fuel fuel;
    UIManager_Pro* hud = UIManager_Pro::Instance;
    // The capacity test guards the division. A level of 12 in a tank of 40 fills the gauge to 0.3;
    // below 0.1, under 4 in that tank, the fuel panel is switched on again every frame.
    if (vehicle_access::fuel(car, fuel) && fuel.capacity > 0 && hud && hud->FuelFillImage) {
        hud->FuelFillImage->fillAmount = fuel.level / fuel.capacity;
        if (hud->FuelFillImage->fillAmount < 0.1f && hud->FUELPANEL) hud->FUELPANEL->setActive(true);
    }
    // Neutral and reverse read as the gear lever says them, not as "0" and "-1".
    if (GearText) GearText->text = GearDisplay::gearName(vehicle_access::currentGear(car));
}

// ---------------------------------------------------------------- switching

void GameManager::StartMapLine() {
    if (!Mapline) return;
    if (auto* line = Mapline->getComponent<MapLine>()) line->setEnabled(true);
}

// Hangs the map camera on CurrentPlayer with a zero local pose, so it follows that object by
// itself. Call it after CurrentPlayer changes, or the camera stays on the previous object.
void GameManager::ResetMiniMap() {
    if (!MiniMapCamera || !CurrentPlayer) return;
    MiniMapCamera->transform().setParent(&CurrentPlayer->transform(), false);
    MiniMapCamera->transform().setLocalPosition({0, 0, 0});
    MiniMapCamera->transform().setLocalRotation(eng::Quat::identity());
}

// Puts the character and the chosen car's dummy at their spawn points before activating them, so
// neither appears at its old place first.
void GameManager::TurnOnCharacterForOpenWorld() {
    if (!PlayerCharacters.empty()) CurrentPlayer = PlayerCharacters[CurrentPlayerNum].PlayerCharacter;
    if (CurrentPlayer && CharacterSpawnPosForOpenWorld)
        copyPose(*CurrentPlayer, *CharacterSpawnPosForOpenWorld);
    CurrentPlayerCamera = PlayerCharacterCam;
    if (!PlayersCars.empty()) CurrentDummyCar = PlayersCars[CurrentPlayerCarNum].DummyVehicle;
    if (CurrentDummyCar && DummyCarSpawnPosForOpenWorld)
        copyPose(*CurrentDummyCar, *DummyCarSpawnPosForOpenWorld);
    setActive(CurrentPlayerCamera, true);
    setActive(CurrentDummyCar, true);
    setActive(CurrentPlayer, true);
}

void GameManager::GetInCar() {
    if (PlayersCars.empty()) return;
    // Pointing at the character's camera first makes the switch-off below hit that one, whichever
    // was current. Both references are then overwritten with the car's.
    CurrentPlayerCamera = PlayerCharacterCam;
    setActive(CurrentPlayer, false);
    setActive(CurrentPlayerCamera, false);
    CurrentPlayer = PlayersCars[CurrentPlayerCarNum].DrivableCar;
    // The drivable car takes over the spot of its parked dummy. With no dummy set it keeps its own
    // pose.
    if (CurrentPlayer && CurrentDummyCar) copyPose(*CurrentPlayer, *CurrentDummyCar);
    CurrentPlayerCamera = PlayerCarCam ? eng::Ref<eng::GameObject>(&PlayerCarCam->gameObject()) : Obj();
    // Done before the car is activated, so it wakes with the checkpoint and destination already
    // handed over.
    carryProgressTo(CurrentPlayer.get());
    setActive(CurrentPlayer, true);
    setActive(CurrentPlayerCamera, true);
    setActive(CurrentDummyCar, false);
    ResetMiniMap();
    if (UIManager_Pro::Instance) UIManager_Pro::Instance->GetInCarUI();
    showinterstitial();
}

void GameManager::GetOutOfCar() {
    if (onFoot()) return;
    if (stopSceneRunning()) {
        eng::Log::info("Getting out waits for the passenger");
        return;
    }
    eng::GameObject* car = CurrentPlayer.get();
    car->setActive(false);
    setActive(CurrentPlayerCamera, false);
    auto* handler = car->getComponent<TriggerHandler>();
    // The driven car's own index is preferred because a swap does not update CurrentPlayerCarNum:
    // a player who started with car 0 and swapped into car 2 must get dummy 2 back.
    int k = handler ? handler->OrignalCarindex : CurrentPlayerCarNum;
    if (k >= 0 && k < static_cast<int>(PlayersCars.size())) CurrentDummyCar = PlayersCars[k].DummyVehicle;
    setActive(InstantiatedRamp, false);
    // The ground under the car; trigger volumes (checkpoints, water) are not ground.
    eng::RaycastHit hit;
    // Looks straight down from the car for a place to leave the dummy. When nothing is hit the
    // dummy keeps its earlier position.
    if (CurrentDummyCar &&
        eng::Physics::raycast(world(), car->transform().position(), {0, -1, 0}, hit, eng::kUnlimited,
                              eng::kAllLayers, eng::QueryTriggerInteraction::Ignore)) {
        eng::Log::info("this one is working");
        // Raised 0.8 above the hit point, so ground at height 2 puts the dummy at 2.8. Only the
        // position changes here, not the rotation.
        CurrentDummyCar->transform().setPosition(hit.point + eng::Vec3{0, 0.8f, 0});
    }
    if (!PlayerCharacters.empty()) CurrentPlayer = PlayerCharacters[CurrentPlayerNum].PlayerCharacter;
    if (CurrentPlayer && CurrentDummyCar) {
        // Relative to the dummy, so this has to follow its move above. The 3.5 runs along the
        // world X axis, whichever way the car faces.
        CurrentPlayer->transform().setPositionAndRotation(
            CurrentDummyCar->transform().position() + eng::Vec3{3.5f, 0, 0},
            CurrentDummyCar->transform().rotation());
    }
    CurrentPlayerCamera = PlayerCharacterCam;
    setActive(CurrentPlayerCamera, true);
    setActive(CurrentDummyCar, true);
    setActive(CurrentPlayer, true);
    ResetMiniMap();
    if (UIManager_Pro::Instance) UIManager_Pro::Instance->GetOutOfCarUI();
}

// Trades the driven car for the parked one in CurrentDummyCar. The old car's dummy is left where
// the old car was, and the drivable twin of the touched dummy appears in that dummy's place.
void GameManager::SwapButtonClick() {
    if (onFoot() || !CurrentDummyCar || stopSceneRunning()) return;
    // Kept in a local because CurrentDummyCar is pointed at the old car's dummy further down,
    // while the touched one is still needed for its index and pose.
    eng::GameObject* touched = CurrentDummyCar.get();
    auto* pickable = touched->getComponent<PickableCar>();
    if (!pickable || pickable->CarIndex < 0 || pickable->CarIndex >= static_cast<int>(PlayersCars.size())) {
        eng::Log::warning("The touched car cannot be driven");
        return;
    }
    eng::GameObject* old = CurrentPlayer.get();
    old->setActive(false);
    auto* handler = old->getComponent<TriggerHandler>();
    int k = handler ? handler->OrignalCarindex : CurrentPlayerCarNum;
    if (k >= 0 && k < static_cast<int>(PlayersCars.size())) CurrentDummyCar = PlayersCars[k].DummyVehicle;
    if (CurrentDummyCar) {
        CurrentDummyCar->setActive(true);
        // Lifted by 0.15 from where the old car stood, with the same rotation.
        CurrentDummyCar->transform().setPositionAndRotation(
            old->transform().position() + eng::Vec3{0, 0.15f, 0}, old->transform().rotation());
    }
    touched->setActive(false);
    CurrentPlayer = PlayersCars[pickable->CarIndex].DrivableCar;
    carryProgressTo(CurrentPlayer.get());
    if (CurrentPlayer) {
        CurrentPlayer->setActive(true);
        CurrentPlayer->transform().setPositionAndRotation(
            touched->transform().position() + eng::Vec3{-0.5f, 0, -0.1f}, touched->transform().rotation());
    }
    if (UIManager_Pro::Instance) setActive(UIManager_Pro::Instance->swapbtn, false);
    ResetMiniMap();
    showinterstitial();
}

// Either object being active blocks both getting out and swapping, so the car is not exchanged in
// the middle of that scene.
bool GameManager::stopSceneRunning() const {
    return (FadeScreen && FadeScreen->activeSelf()) || (DummyCarCamera && DummyCarCamera->activeSelf());
}

void GameManager::carryProgressTo(eng::GameObject* car) {
    if (!car) return;
    eng::GameObject* last = lastDrivenCar_.get();
    // Recorded before the early returns, so the next switch copies from this car even when nothing
    // is copied now. The first car driven has no predecessor, and re-entering the same car needs
    // no copy.
    lastDrivenCar_ = car;
    if (!last || last == car) return;
    auto* from = last->getComponent<TriggerHandler>();
    auto* to = car->getComponent<TriggerHandler>();
    if (!from || !to) return;
    // A player at checkpointnum 4 in one car goes on at 4 in the next instead of at whatever that
    // car last held.
    to->checkpointnum = from->checkpointnum;
    to->DestinationNum = from->DestinationNum;
    to->MoveActionCheck = from->MoveActionCheck;
}

void GameManager::Onbutton() {
    if (UIManager_Pro* hud = UIManager_Pro::Instance; hud && hud->swapbtn)
        if (auto* b = hud->swapbtn->getComponent<eng::Button>()) b->interactable = true;
    if (CurrentDummyCar)
        for (auto* box : CurrentDummyCar->getComponents<eng::BoxCollider>()) box->setEnabled(true);
}

// ---------------------------------------------------------------- brake lights

void GameManager::setBrakeLight(eng::Color c) {
    eng::GameObject* car = vehicle_access::activePlayerVehicle(world());
    // Falls back to CurrentPlayer when no active player vehicle is reported, but never to the
    // character on foot.
    if (!car && !onFoot()) car = CurrentPlayer.get();
    if (!car) return;
    auto* parts = car->getComponent<CarParts>();
    if (!parts || !parts->LightColor) return;
    // A negative index would become a huge slot number in the cast below.
    if (parts->num < 0) return;
    if (auto* m = parts->LightColor->material(static_cast<size_t>(parts->num)))
        m->setColor(CarParts::kEmissionProperty, c);
}

void GameManager::brakedown() {
    // Red when the stored SelectedCar is 1, white for any other value or when none is stored.
    setBrakeLight(world().prefs().getInt("SelectedCar", 0) == 1 ? eng::Color{1, 0, 0, 1}
                                                                : eng::Color{1, 1, 1, 1});
}

void GameManager::breakup() {
    // Black replaces either of the colours set by brakedown.
    setBrakeLight({0, 0, 0, 1});
}

// ---------------------------------------------------------------- ads

bool GameManager::findAdHandler() {
    // Searches the scene only while no handler is held, and tries again on each call until one
    // turns up.
    if (!AdsHandler) AdsHandler = world().findObjectOfType<AdHandler>();
    return static_cast<bool>(AdsHandler);
}

// The mission modes do not look the handler up at start; it is found on first use so the
// interstitial gate runs there too.
void GameManager::showinterstitial() {
    if (findAdHandler()) AdsHandler->ShowInt(nullptr, false);
}

void GameManager::showMedBanner() {
    if (!findAdHandler()) return;
    AdsHandler->ShowMediumBannerAd();
    // The medium and the left banner trade places here; hideMedBanner reverses both steps.
    AdsHandler->HideLeftBanner();
}

void GameManager::hideMedBanner() {
    if (!findAdHandler()) return;
    AdsHandler->HideMediunBanner();
    AdsHandler->ShowLeftBannerAd();
}

void GameManager::showrewarded() {
    if (findAdHandler()) AdsHandler->ShowRewardedVideo(nullptr);
}

void GameManager::fuelRefil() {
    if (CurrentPlayer)
        if (auto* v = CurrentPlayer->getComponent<eng::VehicleController>()) {
            v->fuelTank = v->fuelTankCapacity;
            if (UIManager_Pro* hud = UIManager_Pro::Instance) {
                // The gauge and panel are updated at once along with the tank, without waiting for
                // the next onUpdate.
                if (hud->FuelFillImage) hud->FuelFillImage->fillAmount = 1;
                setActive(hud->FUELPANEL, false);
            }
        }
    // Runs even when there was no vehicle to refill.
    showinterstitial();
}

