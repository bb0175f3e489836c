#pragma once
// The interstitial gate on the loading overlay: the overlay shows for 1.5 s (scaled time),
// then the interstitial is asked for, and the overlay closes 0.1 s or 0.2 s later.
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

    void ShowInt();
    void ShowNextScreen();
    void DisableLoading();

  protected:
    void onCreate() override;
    void onEnable() override;
    void onDestroy() override;
};
