#pragma once
// MobileController: the in-game phone of the open world. Its app windows spawn a vehicle or a
// prop beside the player after a rewarded video; its dial pad spawns a product at once for an
// accepted code. Every spawn uses one of two spawn points that ride with the player (ground and
// air) and are detached while an ad plays, so the product appears where it was asked for.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_system.h"
#include "engine/ui/controls.h"

struct PlayerCar;

// What a product slot spawns: a template, at which spawn point, and whether the new object is
// switched on and put on the ground.
struct ProductSpawn {
    std::string templatePath;
    bool air = false;
    bool activateAndSnap = false;
};

// The slot table: slots 0..24 are the player cars' parked versions (21..24 the first car),
// 25..39 the products; anything else spawns nothing. A car slot the scene has no car for
// spawns nothing either.
std::optional<ProductSpawn> productForSlot(int slot, const std::vector<PlayerCar>& cars,
                                           const std::vector<std::string>& products);
// Height above the ground hit at which a snapped car of the slot rests.
float groundLiftForSlot(int slot);

class MobileController : public eng::Component {
  public:
    static MobileController* instance;
    using Obj = eng::Ref<eng::GameObject>;

    eng::Ref<eng::Button> makeCallBtn;
    eng::Ref<eng::Text> openedWindowsText, processingText, numText, timerText;
    eng::Ref<eng::InputField> inputField;
    Obj mainScreen, processingScreen, errorScreen, congratScreen, sorry;
    Obj callsWindows, carWindows, heliWindows, bikeWindows;
    Obj WeaponSwitchbtn, SuicideBtn, CarSpawnBtn, BallThrowBtn;
    std::vector<std::string> cheatCodes;
    std::vector<std::string> products;  // template paths by product slot
    std::vector<std::string> carsRenders;
    eng::Ref<eng::Image> carSprite;
    std::vector<std::string> bikeRenders;  // bike pictures by bike number
    eng::Ref<eng::Image> bikeSprite;
    int count = 0;
    Obj transformToInstantiateProduct;
    Obj transformToInstantiateProductHeli;
    Obj realPlayer;
    int tempInt = 0;
    eng::Ref<eng::Button> callBtn;
    eng::Ref<eng::Text> changepos;
    Obj ChangePostion;
    eng::LayerMask layer = eng::kAllLayers;
    // The dial codes, one per product slot 0..28 in slot order.
    std::vector<std::string> codeTable;
    // The visible phone (frame and screens) under this object; hidden when nothing is left on it.
    Obj phoneFrame;
    // Seconds the calling screen shows before a dialled code is answered.
    float codeAnswerSeconds = 4;

    void AppClicked(const std::string& name);
    void CarClicked(int num);
    void BikeClicked(int num);
    void CallSingleCarOrBike();
    void SpawnNow();
    void CanSpawn();
    void SpwanRandomCarOnVideo();
    void displayChangepostext();
    void DialPadClicked(const std::string& text);
    void ClearNumber();
    void ClearAllNumber();
    void MakeCall();
    void TempMethod();
    void CheckCallMethod();
    void DisableSorry();
    void DisableAllScreen();
    void OffMobilePanels();
    void delaySpawning() {}
    void disablechecker() {}

    // The free-spot ray: false when a parked car stands in front of the player.
    bool CanSpawnHere();
    // The code table's slot for a code, or -1.
    int codeSlot(const std::string& code) const;

  protected:
    void onStart() override;
    void onDestroy() override;

  private:
    void CreateHeli();
    void CreateNow();
    void DisableWannaWatch();
    void CheckCode();
    void EnableButtonAfter() {}
    void detachSpawnPoints();
    void attachSpawnPoints();
    // The first hit of the free-spot ray; false when nothing is hit within 100 m.
    bool spotRay(eng::RaycastHit& hit);
    eng::GameObject* spawnAt(const std::string& templatePath, const Obj& point);
};
