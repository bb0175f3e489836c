#pragma once
// TriggerHandler: on every drivable player car. It reacts to the volumes the car drives into
// by their tag (finish, checkpoints, pick-up and drop-off points, water, parked cars) and
// counts hurdle collisions against the car's health.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Collider;
struct Collision;
}  // namespace eng

class TriggerHandler : public eng::Component {
  public:
    static TriggerHandler* Instance;

    int checkpointnum = 0;
    int DestinationNum = 0;
    bool MoveActionCheck = false;
    std::string Tag = "Player";
    bool IsPlayer = false;
    eng::Ref<eng::GameObject> DemoCarswap;
    int OrignalCarindex = 0;

    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;
    void onCollisionEnter(const eng::Collision& collision) override;

    void DelayForAd();
    void WastedDeActivate();
    void delayobj();
    void DelayAfterCutScene();
    void DelayFadeScreen();

  protected:
    void onStart() override;
    void onDestroy() override;

  private:
    void pickUpScene(eng::GameObject& volume);
    void dropOffScene(eng::GameObject& volume);
    void showParkedCar(eng::GameObject& volume, bool passengerSeat);
    eng::Sequence fadeScreen();
};

// The object of a contact that carries the tag: the collider's own object, else the object of
// the body it belongs to; null when neither has it.
eng::GameObject* taggedObject(eng::Collider& collider, const char* tag);

// The water fall reaction shared by TriggerHandler and WaterFallController.
namespace wasted {
// Steps 1-4: log, fail balance, save, wasted panel, fail sound. The caller schedules the next step.
void begin();
// Interstitial, respawn at the nearest point, freeze the car. The caller schedules the end.
void respawn();
// Wasted panel off, car free again, time scale 1.
void end();
}  // namespace wasted

// The water reaction without the player test.
class WaterFallController : public eng::Component {
  public:
    void onTriggerEnter(eng::Collider& other) override;
    void DelayForAd();
    void WastedDeActivate();
};

// A volume that opens a failure panel one second after the player enters it.
class waterfails : public eng::Component {
  public:
    eng::Ref<eng::GameObject> failPanel;
    void onTriggerEnter(eng::Collider& other) override;
    void staytime();
};

// A volume that transports the car that entered it to a fixed spot.
class Respawn : public eng::Component {
  public:
    eng::Ref<eng::GameObject> Player;  // the car remembered from the last entry
    eng::Ref<eng::GameObject> Ps;
    void onTriggerEnter(eng::Collider& other) override;
};
