#pragma once
// MissionManager: starts the mission level chosen in the menu (checkpoint or pick-up-and-drop),
// plays its start and first destination cutscenes, then puts the player in the chosen car at
// the level's start point. It also offers the cutscene-backed completion and failure.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

class CutsceneDirector;

struct DestinationPositions {
    bool HasDestinationCutScene = false;
    eng::Ref<CutsceneDirector> DestinationCutScene;
    eng::Ref<eng::GameObject> DestinationPos;
    bool PickupLevels = false;
    eng::Ref<eng::GameObject> DestinationObjToSpawn;  // a template root, or the passenger of entry 0
    std::string DestinationTemplate;                  // when set, spawned from the templates instead
    eng::Event<> ToExecuteOnReachingDestination;
};

struct LevelClass {
    std::string LevelType;
    std::vector<eng::Ref<eng::GameObject>> CheckpointArray;
    std::vector<eng::Ref<eng::GameObject>> DestinationArray;
    eng::Ref<eng::GameObject> MainLevelObj;
    eng::Ref<eng::GameObject> PlayerPos;
    bool HaveEndCutScene = false;
    eng::Ref<CutsceneDirector> FinalCutScene;
    bool HaveStartingScene = false;
    eng::Ref<CutsceneDirector> StartingCutScene;
    std::vector<eng::Ref<eng::GameObject>> ObjectsToTurnOnForThisLevel;
    std::vector<DestinationPositions> Destinations;
    DestinationPositions FinalDestination;
    eng::Event<> EventsToExecuteOnLevelStart;
    float TimeLimit = 180;  // seconds on the countdown for this level
};

class MissionManager : public eng::Component {
  public:
    static MissionManager* Instance;

    eng::Ref<CutsceneDirector> FailCutScene;
    eng::Ref<eng::GameObject> CurrentPlayer;
    eng::Ref<eng::GameObject> CurrentPlayerCamera;
    eng::Ref<CutsceneDirector> CurrentFinalCutScene;
    eng::Ref<eng::GameObject> SpawnedDestination;
    int DestinationNum = 0;
    std::vector<LevelClass> CheckPointLevels;
    std::vector<LevelClass> PickDropLevels;
    LevelClass* currentLevelClass = nullptr;
    int CurrentLevel = 0;

    void PlayMissionAccordingToMode();
    void StartCheckPointMission();
    void StartPickDropPointMission();
    void TurnOnOffLevelObjects(bool X);
    void playStartCutScene();
    void PlayCutScene(CutsceneDirector* CutScene, void (MissionManager::*FunctionToPerform)());
    void ExecuteAfterInitialCutScene();
    void ExecuteAfterDestinationCutScene();
    void SpawnNextDestination(eng::GameObject* SpawnPoint);
    void PlayCompleteCutScene();
    void CallCompleteRef();
    void PlayFailCutScene();
    void PlayFailAfterFallAnimation();
    void CallFailRef();
    // The SKIP control shown while a cutscene plays (outside the hidden HUD); tapping it calls
    // SkipCutScene, which ends the playing cutscene at once.
    eng::Ref<eng::GameObject> SkipCutSceneButton;
    void SkipCutScene();
    // The drive has begun: the player was put in the car at the level's start.
    bool LevelInProgress() const { return carHandedOver_; }
    bool CutScenePlaying() const { return cutScenePlaying_; }

  protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

  private:
    void startLevel();
    void showStandIn();
    void hideStandIn();
    bool skipRequested_ = false;
    bool cutScenePlaying_ = false;
    bool carHandedOver_ = false;
    bool completing_ = false;
    bool failScheduled_ = false;
    // The parked version of the player's car, shown in its place while a completion or
    // failure cutscene hides the car.
    eng::Ref<eng::GameObject> standIn_;
    eng::Ref<eng::GameObject> standInArrow_;  // its pick-me arrow, hidden while it stands in
    eng::Sequence cutSceneSequence(eng::Ref<CutsceneDirector> director, void (MissionManager::*followUp)());
};
