#pragma once
// GameManager: the controller of the gameplay scene. It decides what the player controls
// (`CurrentPlayer`: the walking character or a drivable car) and performs every switch
// between walking and driving: getting in, getting out and swapping cars. It also keeps the
// fuel gauge and gear display of the driven car, the brake lights, and is the scene's entry
// to the ad handler.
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

    // Open-world ramp state shared with the ramp feature.
    int RampValue = 1;
    Obj InstantiatedRamp;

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

    // Open-world timers (incoming call, car offer); their content lives with those features.
    void callComing();
    void CarOfferPAnel();

  protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;
    int executionOrder() const override { return -100; }

  private:
    bool findAdHandler();
    // The level's progress belongs to the run, not to one car: the next car driven takes it over.
    void carryProgressTo(eng::GameObject* car);
    Obj lastDrivenCar_;
    void setBrakeLight(eng::Color c);
};
