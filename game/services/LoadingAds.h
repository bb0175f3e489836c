#pragma once
// The interstitial gate on the loading overlay: the overlay shows for 1.5 s, then the
// interstitial is asked for, and the overlay closes 0.1 s or 0.2 s later.
//
// While the overlay is up the game is behind it: the overlay holds the game's clock, so cars,
// walkers and level countdowns stand still. Its own waits count the game's time scale (a
// paused game or a call at scale 0 keeps the gate waiting, a slowed panel slows it) and stand
// still while anything else holds the clock (the interstitial itself, the consent form).
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/services/AdHandler.h"

class LoadingAds : public eng::Component {
  public:
    eng::Ref<AdHandler> handler;
    // Runs when the gate opens; written by AdHandler::ShowInt / ShowInt_MainMenu.
    static AdHandler::AfterLoading Notify;
    // True: the overlay closes as soon as the gate opens; false: 0.1 s later.
    bool IsTimeScaled = false;
    bool MainMenuAD = false;

    static constexpr float kOverlaySeconds = 1.5f;
    static constexpr float kCloseSeconds = 0.1f;
    // The name of the overlay's hold on the game's clock.
    static constexpr const char* kClockHold = "loading ad overlay";

    void ShowInt();
    void ShowNextScreen();
    void DisableLoading();

  protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void onDestroy() override;

  private:
    enum class Step { Idle, Overlay, Asked, Closing };
    void waitThen(Step step, float seconds);
    Step step_ = Step::Idle;
    float left_ = 0;
};
