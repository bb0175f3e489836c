#include "game/gameplay/MissionManager.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/audio/SoundManager.h"
#include "game/core/DataHolder.h"
#include "game/gameplay/CutsceneDirector.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/UIManager_Pro.h"

MissionManager* MissionManager::Instance = nullptr;

namespace {
void setActive(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

void MissionManager::onCreate() {
    if (!Instance) Instance = this;
}

void MissionManager::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MissionManager::onStart() {
    ModeTypes mode = ModeTypes::OpenWorld;
    if (DataHolder* d = DataHolder::Instance) {
        CurrentLevel = d->CurrentLevel;
        mode = d->CurrentModeType;
    }
    PlayMissionAccordingToMode();
    eng::Log::info(std::string("the current mode type is ") + modeName(mode));
}

void MissionManager::PlayMissionAccordingToMode() {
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
    if (l->FinalCutScene) CurrentFinalCutScene = l->FinalCutScene;
    if (UIManager_Pro* hud = UIManager_Pro::Instance) {
        hud->TotalTime = l->TimeLimit;
        if (hud->totalcheckpoint) {
            int checkpoints = 0;
            for (auto& c : l->CheckpointArray)
                if (c && c->compareTag("CheckPoint")) ++checkpoints;
            hud->totalcheckpoint->text = std::to_string(checkpoints);
            // A level without checkpoints has nothing to count ("0 / 0" would mean nothing).
            setActive(hud->Checkpointimage, checkpoints > 0);
        }
    }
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
    gm->GetInCar();
    CurrentPlayer = gm->CurrentPlayer;
    if (CurrentPlayer) {
        CurrentPlayer->setActive(false);
        if (currentLevelClass && currentLevelClass->PlayerPos) {
            auto& start = currentLevelClass->PlayerPos->transform();
            CurrentPlayer->transform().setPositionAndRotation(start.position(), start.rotation());
        }
        CurrentPlayer->setActive(true);
    }
    if (currentLevelClass) setActive(currentLevelClass->MainLevelObj, true);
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
    UIManager_Pro* hud = UIManager_Pro::Instance;
    if (hud) setActive(hud->UI_Main_Obj, false);
    setActive(CurrentPlayer, false);
    setActive(CurrentPlayerCamera, false);
    if (director) director->gameObject().setActive(true);
    if (SoundManager::Instance) SoundManager::Instance->PlayMusic(SoundManager::Instance->CutSceneAudioClip);
    skipRequested_ = false;
    setActive(SkipCutSceneButton, true);
    {
        // The whole cutscene, or until the player skips it (scaled time: a pause holds it).
        const double until = world().time().time() + (director ? director->duration() : 0.0f);
        eng::Ref<MissionManager> self(this);
        eng::WaitUntil done{[self, until] {
            return !self || self->skipRequested_ || self->world().time().time() >= until - 1e-6;
        }};
        co_await done;
    }
    setActive(SkipCutSceneButton, false);
    if (SoundManager::Instance) SoundManager::Instance->PlayMusic(SoundManager::Instance->GamePlayClip);
    if (director) director->gameObject().setActive(false);
    if (UIManager_Pro::Instance) setActive(UIManager_Pro::Instance->UI_Main_Obj, true);
    setActive(CurrentPlayer, true);
    setActive(CurrentPlayerCamera, true);
    if (followUp) (this->*followUp)();
}

void MissionManager::SkipCutScene() {
    skipRequested_ = true;
}

void MissionManager::SpawnNextDestination(eng::GameObject* SpawnPoint) {
    LevelClass* l = currentLevelClass;
    if (!l) return;
    SpawnedDestination = SpawnPoint;
    if (DestinationNum >= 0 && DestinationNum < static_cast<int>(l->Destinations.size()))
        l->Destinations[DestinationNum].ToExecuteOnReachingDestination.invoke();
    DestinationPositions* d = &l->FinalDestination;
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
    if (d->HasDestinationCutScene)
        PlayCutScene(d->DestinationCutScene.get(), &MissionManager::ExecuteAfterDestinationCutScene);
    if (spawned && l->MainLevelObj) spawned->transform().setParent(&l->MainLevelObj->transform(), true);
}

void MissionManager::PlayCompleteCutScene() {
    if (currentLevelClass && currentLevelClass->HaveEndCutScene) {
        PlayCutScene(CurrentFinalCutScene.get(), &MissionManager::CallCompleteRef);
        return;
    }
    CallCompleteRef();
}

void MissionManager::CallCompleteRef() {
    if (UIManager_Pro::Instance) UIManager_Pro::Instance->CompleteCall();
}

void MissionManager::PlayFailCutScene() {
    invoke(&MissionManager::PlayFailAfterFallAnimation, 3.0f);
}

void MissionManager::PlayFailAfterFallAnimation() {
    if (FailCutScene) {
        PlayCutScene(FailCutScene.get(), &MissionManager::CallFailRef);
        return;
    }
    CallFailRef();
}

void MissionManager::CallFailRef() {
    if (UIManager_Pro::Instance) UIManager_Pro::Instance->FailCall();
}
