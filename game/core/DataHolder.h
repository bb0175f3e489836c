#pragma once
// The one holder of the player's progress (the save record) and of the choices of the
// current run. Lives for the whole run on the "DataSaver" object; everything reaches it
// through Instance.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/ModeTypes.h"
#include "game/core/PlayerSaveData.h"

namespace eng {
class Text;
}

class DataHolder : public eng::Component {
  public:
    static DataHolder* Instance;
    // File name of the save file inside the persistent data folder.
    static std::string saveFilePath;
    // The last good save file, kept beside it.
    static std::string backupFilePath;

    PlayerSaveData GData;

    // Run state: in memory only, defaults on every launch.
    ModeTypes CurrentModeType = ModeTypes::OpenWorld;
    int CurrentLevel = 1;
    int SelectedPlayerCar = 0;
    int SelectedPlayerCharacter = 0;

    // The frame-rate display; the first child object when not set.
    eng::Ref<eng::GameObject> FPSCounter;

    // The animated coin counter. The three counter fields are shared by every running count.
    float incrementSpeed = 0.01f;
    int currentCurrency = 0;
    int targetCurrency = 0;
    float IncrementSpeedByNum = 0;

    void SaveGame();
    void LoadGame();
    // The last SaveGame could not write the file (a full disk); the next one tries again.
    bool SaveFailing() const { return saveFailing_; }
    // Deletes the save file (and its backup) of the current World; the record in memory stays.
    static void DeleteSaveData();

    void AddCurrency(int x);
    // The animated forms count `text` from the old balance to the new one, one step of x / 100
    // every incrementSpeed seconds; an eng::Tween on the text's object plays while they count.
    void AddCurrency(int x, eng::Text* text);
    void DedectCurrency(int x, eng::Text* text);
    void SetCurrencyValue(eng::Text* text);
    float DetectCurrency() const { return static_cast<float>(GData.Currency); }
    bool CheckTutorial() const { return GData.TutorialCompleted; }
    void SetModeUsingIndex(int index);

    std::string savePath() const;
    std::string backupPath() const;

    // The saved game and the chosen mode and level are read by other objects' creation
    // events (the gameplay controller schedules the route line from the mode): the holder of
    // a scene opened directly must be created first.
    int executionOrder() const override { return -1000; }

  protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    void onLateUpdate() override;
    // A phone may end a backgrounded app without another word: the record goes to disk as the
    // game leaves the screen.
    void onApplicationPause(bool paused) override;

  private:
    eng::Sequence IncrementCurrency(eng::Ref<eng::Text> text);
    eng::Sequence DecrementCurrency(eng::Ref<eng::Text> text);
    int counterStep() const;
    bool readSaveFile(const std::string& path, PlayerSaveData& out, bool logFailure);

    bool saveFailing_ = false;
    int prefsWritesAtFailure_ = 0;
};
