#pragma once
// UIManager_Pro: the gameplay HUD and the owner of a level's result. It runs the countdown,
// decides completion and failure (the first result wins), pays the reward and unlocks the
// next level, performs the exits from a level (restart, next, skip, home) with their loading
// panels and delays, and applies the in-game settings.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/controls.h"
#include "game/gameplay/MiniMapViewport.h"

// The touch driving layout the vehicle controls use.
enum class MobileControllerKind { SteeringWheel, TouchScreen, Gyro };

class UIManager_Pro : public eng::Component {
  public:
    static UIManager_Pro* Instance;

    using Obj = eng::Ref<eng::GameObject>;
    using TextRef = eng::Ref<eng::Text>;

    Obj UI_Main_Obj;
    Obj CharacterControlsPanel, CarControlsPanel, CurrentControlsPanel;
    Obj CompletePanel, FailPanel, PausePanel, SettingsPanel, LoadingPanel;
    Obj mobilePanel, mobileSelectionPanel, CarSelectPAnel, CarRepairPanel, FUELPANEL;
    std::vector<TextRef> CurrencyTxt;
    TextRef LevelTxt, ObjectiveTxt, LevelCompleteReward, TotalCompleteReward, TotalFailReward, timerText;
    eng::Ref<eng::Button> NextButton, SkipLevelBtn, DoubleRewardBtn, GetInCar, GetOutOfCar;
    eng::Ref<eng::ParticleImage> CoinParticle;
    Obj VibrationTurnedOn, VibrationTurnedOff;
    eng::Ref<eng::Slider> MusicSlider, SFXSlider;
    std::vector<Obj> buttonhighlighter, Graphichighlighter, ControlHighlighter;
    eng::Ref<eng::AudioSource> music;
    eng::Ref<eng::Slider> musicslider;
    bool GameGoing = false;
    float TotalTime = 180;
    // True: the countdown waits for StartCountdown (the car at the start line) and then for
    // any ad or loading overlay in front of the game to close; false: it counts from the start.
    bool WaitForStart = false;
    void StartCountdown();
    // The level's countdown is running now (the ad handler asks before it interrupts).
    bool CountdownRunning() const;
    // A level result (complete or failed) is on the screen.
    bool ResultShown() const;
    eng::Ref<eng::Image> HealthFiller, FuelFillImage, RampFillImage;
    Obj TimerImage, WastedPanel;
    std::vector<Obj> OfferPanelCarsButton;
    Obj CarOfferPanel, swapbtn, Checkpointimage, totalDriftiamge;
    TextRef collectingCheckpoint, totalcheckpoint;
    Obj rampBtn;
    int LReward = 0;
    // Objective captions for walking and for driving; empty keeps the caption as it is.
    std::string onFootObjective, drivingObjective;
    // The minimap's frame in the HUD layout.
    eng::Ref<MiniMapViewport> MiniMap;
    // The store's web address; the app page is this plus "/store/apps/details?id=<identifier>".
    std::string storeAddress = "https://play.google.com";

    // The driving layout chosen in the settings; handed to the vehicle controls.
    MobileControllerKind mobileControllerKind = MobileControllerKind::TouchScreen;

    // Results.
    void CompleteCall();
    void FailCall();
    void AddOnCoin();
    void GetInCarUI();
    void GetOutOfCarUI();

    // HUD controls.
    void Pause();
    void Resume();
    void Restart();
    void NextLevel();
    void SkipLevel();
    void Home();
    void DoubleReward();
    // The DOUBLE REWARD button: a rewarded video, and the level's reward again once it is earned.
    void WatchVideoDoubleReward();
    void RateOnPlayStore();
    void SettingsOn();
    void SettingsOff();
    void SettingSave();
    void MobilepanelOpen();
    void mobilepanelClose();
    void SelectCarPanel();
    void SelectCarPanelOff();
    void VibrationOnOff();
    void CheckVibrationStatus();
    void ChangeVolume();
    void setMusicValue();
    void setgraphic(int num);
    void SetContolles(int ID);
    void PausebuttonClick(int num);
    void ContinueRepair();
    void AddCurrency(int c);
    void updateCurrencies();
    void ShowInterstitial(float X);
    void ShowInterstitialBtn(float) {}
    void WatchRewardedVideo(int Type);

    // "mm:ss" of a countdown value.
    static std::string formatTime(float t);
    void UpdateTimerText(float t);

    // A cutscene of the level is playing: the clock stands still and no ad or popup comes over
    // it (the ad gate asks). Holds nest; each on is matched by an off.
    void HoldForCutScene(bool on);
    bool CutScenePlaying() const { return cutSceneHolds_ > 0; }
    // A result decided ahead of its panel, while a completion or failure cutscene plays first:
    // the clock stops and the other result can no longer win. False when the other one was
    // decided already.
    enum class Result { None, Complete, Fail };
    bool DecideResult(Result r);
    Result DecidedResult() const { return decided_; }
    // Called instead of failing at once when the countdown reaches zero (the level's failure
    // cutscene comes first); empty: the level fails at once.
    std::function<void()> OnTimeUp;

    // Scheduled steps of the exits.
    void RestartNow();
    void Restartdone();
    void GoHomeNow();
    void gohomedone();

  protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;
    int executionOrder() const override { return -50; }

  private:
    int cutSceneHolds_ = 0;
    Result decided_ = Result::None;
    bool startRequested_ = false;
    bool countdownStarted_ = false;
    bool controlLogged_ = false;  // "Player in control" written (launch-to-drive timing)
    // Whether the level clock ran when the game was paused; empty while not paused.
    std::optional<bool> pausedWhileGoing_;
    static void show(const Obj& o, bool on);
    void clickSound();
    void highlight(std::vector<Obj>& list, int index);
    eng::Sequence waitOnly(float seconds);
};
