#pragma once
// GameManager: the controller of the gameplay scene. It decides what the player controls
// (`CurrentPlayer`: the walking character or a drivable car) and performs every switch
// between walking and driving: getting in, getting out and swapping cars. It also keeps the
// fuel gauge and gear display of the driven car, the brake lights, and is the scene's entry
// to the ad handler.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/controls.h"

class AdHandler;

struct Player {
    eng::Ref<eng::GameObject> PlayerCharacter;
};

struct PlayerCar {
    eng::Ref<eng::GameObject> DrivableCar;
    eng::Ref<eng::GameObject> DummyVehicle;
    std::string DummyTemplate;  // builds another parked copy (the phone spawns these)
};

class GameManager : public eng::Component {
  public:
    static GameManager* Instance;

    using Obj = eng::Ref<eng::GameObject>;

    Obj CurrentPlayer;
    Obj CurrentDummyCar;
    Obj CurrentPlayerCamera;
    Obj CharacterSpawnPosForOpenWorld;
    Obj DummyCarSpawnPosForOpenWorld;
    Obj MiniMapCamera;
    Obj PlayerCharacterCam;
    std::vector<Player> PlayerCharacters;
    eng::Ref<eng::Component> PlayerCarCam;  // the driving camera component
    std::vector<PlayerCar> PlayersCars;
    int CurrentPlayerNum = 0;
    int CurrentPlayerCarNum = 0;
    Obj Mapline;
    Obj FadeScreen;
    Obj DummyCarCamera;
    Obj SelectedCarpos;
    Obj PlayerBasic;
    Obj OnFootController;
    eng::Ref<eng::Text> GearText;
    eng::Ref<AdHandler> AdsHandler;
    std::vector<Obj> RespawnPositions;
    Obj AllDummyCars;
    Obj cam;

    // ---- Open world: phone-call missions, car offers, the ramp
    int num = 0;  // the checkpoint level of the phone-call mission being played
    int RampValue = 1;
    std::string newRamp = "Props/Ramp";  // template of the ramp
    Obj InstantiatedRamp;
    eng::Ref<eng::Text> RampBtnText;
    Obj RewardVideobtn;
    int RandomCar = 0;
    float rampRefillSeconds = 5;

    bool onFoot() const { return !CurrentPlayer || CurrentPlayer == OnFootController.get(); }
    // True while a pick-up or drop-off scene shows the parked car: the player stays in the car.
    bool stopSceneRunning() const;

    void StartMapLine();
    void ResetMiniMap();
    void TurnOnCharacterForOpenWorld();
    void GetInCar();
    void GetOutOfCar();
    void SwapButtonClick();
    void Onbutton();
    void brakedown();
    void breakup();
    void showinterstitial();
    void showMedBanner();
    void hideMedBanner();
    void showrewarded();
    // Fills the driven car's tank, the gauge, and closes the low-fuel panel; then the interstitial.
    void fuelRefil();

    // Every 90 s while driving in the open world: the call panel, the car held, time stopped.
    void callComing();
    void calldecline();
    // A random checkpoint level as a timed mission in the open world.
    void Acceptmission();
    void kinematicDelay();
    void LoadingDelay();
    // From a phone-call mission's result back to free roaming, refuelled and repaired.
    void Continuebutton();
    void ADWAIT();
    void LOADINGOFF();
    // Every 120 s while walking: one of four offered cars.
    void CarOfferPAnel();
    void AcceptOffer();
    void DeclineOffer();
    // A jump ramp 20 m ahead of the player; the button refills over `rampRefillSeconds`.
    void RampButtonClick();
    void RampAd();
    void RampAdded();

  protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;
    int executionOrder() const override { return -100; }

  private:
    eng::Sequence refillRamp(float duration);
    bool findAdHandler();
    // The level's progress belongs to the run, not to one car: the next car driven takes it over.
    void carryProgressTo(eng::GameObject* car);
    Obj lastDrivenCar_;
    void setBrakeLight(eng::Color c);
};
