/*
 * Runs one mission level from its start to its result. onStart picks the level from DataHolder,
 * then a chain of steps follows: start cutscene, first destination cutscene, handing over the car,
 * countdown. A cutscene runs as a coroutine that receives the next step as a member pointer and
 * calls it at its end; a missing cutscene calls it at once. carHandedOver_ divides the drive from
 * what precedes it: before, the last step puts the player in the car; afterwards, it only brings
 * the car to rest. The completion cutscene plays only once the HUD has accepted the result.
 */
#include "game/gameplay/MissionManager.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/audio/SoundManager.h"
#include "game/core/DataHolder.h"
#include "game/gameplay/CutsceneDirector.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/PickableCar.h"
#include "game/gameplay/TriggerHandler.h"
#include "game/gameplay/UIManager_Pro.h"

MissionManager* MissionManager::Instance = nullptr;

namespace {
void setActive(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

void MissionManager::onCreate() {
    // The first manager keeps the slot; a later one doesn't replace it, and onDestroy clears the
    // slot only for its owner.
    if (!Instance) Instance = this;
}

void MissionManager::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MissionManager::onStart() {
    ModeTypes mode = ModeTypes::OpenWorld;
    if (DataHolder* d = DataHolder::Instance) {
        // Must be set before PlayMissionAccordingToMode, which checks this number against the
        // level list.
        CurrentLevel = d->CurrentLevel;
        mode = d->CurrentModeType;
    }
    PlayMissionAccordingToMode();
    eng::Log::info(std::string("the current mode type is ") + modeName(mode));
}

void MissionManager::PlayMissionAccordingToMode() {
    // Comes before the mode is looked at, so the early returns below, for the open world or a
    // level out of range, leave with this already done.
    if (GameManager::Instance) GameManager::Instance->TurnOnCharacterForOpenWorld();
    ModeTypes mode = DataHolder::Instance ? DataHolder::Instance->CurrentModeType : ModeTypes::OpenWorld;
    std::vector<LevelClass>* levels = nullptr;
    if (mode == ModeTypes::PickDrop) levels = &PickDropLevels;
    if (mode == ModeTypes::CheckPoint) levels = &CheckPointLevels;
    if (!levels) return;
    // A level number the scene has no level for (a damaged or outdated choice) would leave the
    // player stranded; it plays as the open world instead.
    if (CurrentLevel < 0 || CurrentLevel >= static_cast<int>(levels->size())) {
        eng::Log::error("No " + std::string(modeName(mode)) + " level " + std::to_string(CurrentLevel) +
                        " in this scene; playing the open world");
        if (UIManager_Pro::Instance) UIManager_Pro::Instance->GameGoing = false;
        return;
    }
    // Points into the vector itself: adding or removing levels while one is running could leave
    // this pointer dangling.
    currentLevelClass = &(*levels)[CurrentLevel];
    if (mode == ModeTypes::PickDrop)
        StartPickDropPointMission();
    else
        StartCheckPointMission();
}

void MissionManager::StartCheckPointMission() {
    startLevel();
}
void MissionManager::StartPickDropPointMission() {
    startLevel();
}

void MissionManager::startLevel() {
    if (DataHolder::Instance) CurrentLevel = DataHolder::Instance->CurrentLevel;
    LevelClass* l = currentLevelClass;
    if (!l) return;
    // A level without its own final cutscene keeps whatever CurrentFinalCutScene already holds.
    if (l->FinalCutScene) CurrentFinalCutScene = l->FinalCutScene;
    if (UIManager_Pro* hud = UIManager_Pro::Instance) {
        // Set here, ahead of StartCountdown, which is called only after the opening cutscenes.
        hud->TotalTime = l->TimeLimit;
        if (hud->totalcheckpoint) {
            int checkpoints = 0;
            // Only objects tagged "CheckPoint" count: an array of 7 entries with 5 tagged shows 5.
            for (auto& c : l->CheckpointArray)
                if (c && c->compareTag("CheckPoint")) ++checkpoints;
            hud->totalcheckpoint->text = std::to_string(checkpoints);
            // A level without checkpoints has nothing to count ("0 / 0" would mean nothing).
            setActive(hud->Checkpointimage, checkpoints > 0);
        }
    }
    // The level's objects are switched on before the start events fire, so listeners find them
    // active; the cutscene comes last.
    TurnOnOffLevelObjects(true);
    l->EventsToExecuteOnLevelStart.invoke();
    playStartCutScene();
}

void MissionManager::TurnOnOffLevelObjects(bool X) {
    if (!currentLevelClass) return;
    for (auto& o : currentLevelClass->ObjectsToTurnOnForThisLevel) setActive(o, X);
}

void MissionManager::playStartCutScene() {
    if (!currentLevelClass || !currentLevelClass->HaveStartingScene) {
        ExecuteAfterInitialCutScene();
        return;
    }
    PlayCutScene(currentLevelClass->StartingCutScene.get(), &MissionManager::ExecuteAfterInitialCutScene);
}

void MissionManager::ExecuteAfterInitialCutScene() {
    LevelClass* l = currentLevelClass;
    // Only entry 0 is opened here; SpawnNextDestination opens the later ones. With or without this
    // cutscene, the chain ends in ExecuteAfterDestinationCutScene.
    if (l && !l->Destinations.empty() && l->Destinations[0].HasDestinationCutScene) {
        PlayCutScene(l->Destinations[0].DestinationCutScene.get(),
                     &MissionManager::ExecuteAfterDestinationCutScene);
        return;
    }
    ExecuteAfterDestinationCutScene();
}

void MissionManager::ExecuteAfterDestinationCutScene() {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    if (carHandedOver_) {
        // A destination that opens mid-drive: the drive goes on from where the cutscene found
        // the car, at rest. Putting the car back at the level's start would undo the drive.
        if (CurrentPlayer)
            if (auto* body = CurrentPlayer->getComponent<eng::Rigidbody>()) {
                body->setVelocity({0, 0, 0});
                body->setAngularVelocity({0, 0, 0});
            }
        return;
    }
    gm->GetInCar();
    // Read after GetInCar, because that call changes what the player controls.
    CurrentPlayer = gm->CurrentPlayer;
    // From now on the cutscenes hide the driving camera, not the walking one.
    if (gm->CurrentPlayerCamera) CurrentPlayerCamera = gm->CurrentPlayerCamera;
    if (CurrentPlayer) {
        // The car is inactive while it is moved and returns already standing at PlayerPos. Without
        // a PlayerPos it stays where GetInCar left it.
        CurrentPlayer->setActive(false);
        if (currentLevelClass && currentLevelClass->PlayerPos) {
            auto& start = currentLevelClass->PlayerPos->transform();
            CurrentPlayer->transform().setPositionAndRotation(start.position(), start.rotation());
        }
        CurrentPlayer->setActive(true);
    }
    if (currentLevelClass) setActive(currentLevelClass->MainLevelObj, true);
    // Nothing in this class clears the flag, so the handover happens once per manager; later calls
    // take the branch above.
    carHandedOver_ = true;
    // Started only now, so the opening cutscenes take nothing from the level's time.
    if (UIManager_Pro::Instance) UIManager_Pro::Instance->StartCountdown();
}

// ---------------------------------------------------------------- cutscenes

void MissionManager::PlayCutScene(CutsceneDirector* CutScene, void (MissionManager::*FunctionToPerform)()) {
    if (!CutScene) {
        // A level that asks for a cutscene it does not have goes on without it.
        eng::Log::warning("Cutscene missing; continuing without it");
        if (FunctionToPerform) (this->*FunctionToPerform)();
        return;
    }
    startSequence(cutSceneSequence(CutScene, FunctionToPerform));
}

eng::Sequence MissionManager::cutSceneSequence(eng::Ref<CutsceneDirector> director,
                                               void (MissionManager::*followUp)()) {
    // The manager may be destroyed while the sequence waits, so self is checked after each
    // co_await before a member is touched.
    eng::Ref<MissionManager> self(this);
    if (cutScenePlaying_) {
        // One cutscene at a time: a second one waits for the first to end.
        eng::WaitUntil free{[self] { return !self || !self->cutScenePlaying_; }};
        co_await free;
        if (!self) co_return;
    }
    cutScenePlaying_ = true;
    GameManager* gm = GameManager::Instance;
    if (carHandedOver_ && gm && gm->CurrentPlayer) {
        // The car the player drives now (a swap may have changed it) and its camera.
        CurrentPlayer = gm->CurrentPlayer;
        if (gm->CurrentPlayerCamera) CurrentPlayerCamera = gm->CurrentPlayerCamera;
    }
    if (director && director->aroundPlayer) {
        eng::GameObject* focus = standIn_ ? standIn_.get() : CurrentPlayer.get();
        if (!standIn_ && gm && gm->CurrentDummyCar && gm->CurrentDummyCar->activeSelf())
            focus = gm->CurrentDummyCar.get();  // the drop-off shows the parked car in the car's place
        if (focus) {
            eng::Vec3 f = focus->transform().forward();
            // Yaw from the forward vector, in degrees: forward (0, 0, 1) gives 0 and (1, 0, 0)
            // gives 90.
            director->placeAround(focus->transform().position(), std::atan2(f.x, f.z) * eng::kRad2Deg);
        }
    }
    if (UIManager_Pro* hud = UIManager_Pro::Instance) {
        hud->HoldForCutScene(true);
        setActive(hud->UI_Main_Obj, false);
    }
    setActive(CurrentPlayer, false);
    setActive(CurrentPlayerCamera, false);
    if (director) director->gameObject().setActive(true);
    if (SoundManager::Instance) SoundManager::Instance->PlayMusic(SoundManager::Instance->CutSceneAudioClip);
    // Cleared before the wait, so a skip requested earlier doesn't end this cutscene.
    skipRequested_ = false;
    setActive(SkipCutSceneButton, true);
    {
        // The whole cutscene, or until the player skips it (scaled time: a pause holds it).
        const double until = world().time().time() + (director ? director->duration() : 0.0f);
        eng::WaitUntil done{[self, until] {
            return !self || self->skipRequested_ || self->world().time().time() >= until - 1e-6;
        }};
        co_await done;
        if (!self) co_return;
    }
    setActive(SkipCutSceneButton, false);
    if (SoundManager::Instance) SoundManager::Instance->PlayMusic(SoundManager::Instance->GamePlayClip);
    if (director) director->gameObject().setActive(false);
    if (UIManager_Pro* hud = UIManager_Pro::Instance) {
        setActive(hud->UI_Main_Obj, true);
        hud->HoldForCutScene(false);
    }
    // The player and camera return before the follow-up runs, so it works with an active car.
    setActive(CurrentPlayer, true);
    setActive(CurrentPlayerCamera, true);
    // Cleared before the follow-up, so that a cutscene started by it doesn't have to wait for this
    // one.
    cutScenePlaying_ = false;
    if (followUp) (this->*followUp)();
}

void MissionManager::SkipCutScene() {
    skipRequested_ = true;
}

// Puts the parked copy where the driven car stands. It needs that car still active, so call it
// before PlayCutScene, whose sequence hides the car.
void MissionManager::showStandIn() {
    GameManager* gm = GameManager::Instance;
    if (!gm || gm->onFoot() || !gm->CurrentPlayer || !gm->CurrentPlayer->activeSelf()) return;
    if (gm->CurrentDummyCar && gm->CurrentDummyCar->activeSelf()) return;  // shown already (drop-off)
    auto* handler = gm->CurrentPlayer->getComponent<TriggerHandler>();
    // The car's own index comes first and the manager's current number is the fallback. With 4
    // cars, only 0 to 3 pass the check below.
    int k = handler ? handler->OrignalCarindex : gm->CurrentPlayerCarNum;
    if (k < 0 || k >= static_cast<int>(gm->PlayersCars.size())) return;
    eng::GameObject* parked = gm->PlayersCars[static_cast<size_t>(k)].DummyVehicle.get();
    if (!parked) return;
    auto& car = gm->CurrentPlayer->transform();
    parked->transform().setPositionAndRotation(car.position(), car.rotation());
    // No "get in here" arrow over a car that finished.
    if (auto* pickable = parked->getComponent<PickableCar>()) {
        // The arrow is remembered only if it was showing, so hideStandIn turns back on only what
        // was turned off here.
        standInArrow_ = pickable->ArrowEffect;
        if (standInArrow_ && standInArrow_->activeSelf())
            standInArrow_->setActive(false);
        else
            standInArrow_ = nullptr;
    }
    parked->setActive(true);
    standIn_ = parked;
}

void MissionManager::hideStandIn() {
    setActive(standIn_, false);
    setActive(standInArrow_, true);
    standIn_ = nullptr;
    standInArrow_ = nullptr;
}

// Closes the current destination and opens the next. With 3 entries and DestinationNum 0, the
// first call fires entry 0's event and opens entry 1, the second opens entry 2, and the third
// fires entry 2's event and opens FinalDestination, leaving DestinationNum at 2.
void MissionManager::SpawnNextDestination(eng::GameObject* SpawnPoint) {
    LevelClass* l = currentLevelClass;
    if (!l) return;
    // Holds the reached point while its event runs; below it is replaced by the new object, or by
    // null if nothing was spawned.
    SpawnedDestination = SpawnPoint;
    if (DestinationNum >= 0 && DestinationNum < static_cast<int>(l->Destinations.size()))
        l->Destinations[DestinationNum].ToExecuteOnReachingDestination.invoke();
    DestinationPositions* d = &l->FinalDestination;
    // The cast to int matters for an empty list: 0 < -1 is false and FinalDestination is used,
    // whereas an unsigned size minus 1 would wrap to a huge number.
    if (DestinationNum < static_cast<int>(l->Destinations.size()) - 1) {
        DestinationNum += 1;
        d = &l->Destinations[DestinationNum];
    }
    eng::GameObject* spawned = nullptr;
    if (!d->DestinationTemplate.empty()) spawned = world().instantiate(d->DestinationTemplate);
    if (spawned && d->DestinationPos) {
        auto& at = d->DestinationPos->transform();
        spawned->transform().setPositionAndRotation(at.position(), at.rotation());
    }
    SpawnedDestination = spawned;
    if (UIManager_Pro* hud = UIManager_Pro::Instance; hud && hud->ObjectiveTxt) {
        hud->ObjectiveTxt->gameObject().setActive(false);
        hud->ObjectiveTxt->gameObject().setActive(true);
    }
    // Mid-drive, the follow-up finds carHandedOver_ set and only stops the car, so the level isn't
    // started again.
    if (d->HasDestinationCutScene)
        PlayCutScene(d->DestinationCutScene.get(), &MissionManager::ExecuteAfterDestinationCutScene);
    if (spawned && l->MainLevelObj) spawned->transform().setParent(&l->MainLevelObj->transform(), true);
}

void MissionManager::PlayCompleteCutScene() {
    if (!currentLevelClass || !currentLevelClass->HaveEndCutScene) {
        CallCompleteRef();
        return;
    }
    // The finish is decided now: the clock stops and the level cannot fail under the cutscene.
    UIManager_Pro* hud = UIManager_Pro::Instance;
    // completing_ is tested first, so a repeated call returns without asking the HUD for a second
    // decision.
    if (completing_ || !hud || !hud->GameGoing || !hud->DecideResult(UIManager_Pro::Result::Complete)) return;
    completing_ = true;
    // Must precede PlayCutScene: once the car is hidden, showStandIn would return without showing
    // anything.
    showStandIn();
    PlayCutScene(CurrentFinalCutScene.get(), &MissionManager::CallCompleteRef);
}

void MissionManager::CallCompleteRef() {
    if (UIManager_Pro::Instance) UIManager_Pro::Instance->CompleteCall();
}

void MissionManager::PlayFailCutScene() {
    // Set once and not cleared in this class, so several failure causes lead to one scheduled
    // failure. If the HUD refuses the result, the flag stays false.
    if (failScheduled_) return;
    // The failure is decided now: a finish in the next seconds no longer counts, and the car
    // takes no more input and rolls to a stop.
    if (UIManager_Pro* hud = UIManager_Pro::Instance;
        hud && hud->GameGoing && !hud->DecideResult(UIManager_Pro::Result::Fail))
        return;
    failScheduled_ = true;
    if (GameManager* gm = GameManager::Instance; gm && !gm->onFoot() && gm->CurrentPlayer)
        if (auto* car = gm->CurrentPlayer->getComponent<eng::VehicleController>()) car->canControl = false;
    // Leaves three seconds between the decision and the cutscene or panel.
    invoke(&MissionManager::PlayFailAfterFallAnimation, 3.0f);
}

void MissionManager::PlayFailAfterFallAnimation() {
    if (FailCutScene) {
        showStandIn();
        PlayCutScene(FailCutScene.get(), &MissionManager::CallFailRef);
        return;
    }
    CallFailRef();
}

void MissionManager::CallFailRef() {
    hideStandIn();  // the car itself stands under the failure panel
    if (UIManager_Pro::Instance) UIManager_Pro::Instance->FailCall();
}
