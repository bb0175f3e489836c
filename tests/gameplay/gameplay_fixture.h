/*
 * Builds a playable scene in code, so a test can drive the real game controllers and read the
 * outcome from the HUD, the cars and the ad counters. A test first stores mode, level and car with
 * choose(), then calls buildScene(), which creates and links everything in one build step and
 * fills the pointers kept by the fixture; they are null until then. After that the test steps
 * frames, with passGate() to wait out the ad overlay and driveTo() to place the controlled object.
 * Positions and collider sizes are tuned to each other, and tests compute expected values from
 * them, so changing one here can break checks elsewhere.
 */
#pragma once
// A small gameplay scene for the controller tests: the HUD with its panels, the gameplay and
// mission controllers, an on-foot player, two player cars (drivable + parked) on a ground
// slab, and an ad handler that counts what it is asked.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/physics/physics_system.h"
#include "game/audio/SoundManager.h"
#include "game/core/DataHolder.h"
#include "game/gameplay/CutsceneDirector.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/MissionManager.h"
#include "game/gameplay/Passenger.h"
#include "game/gameplay/PickableCar.h"
#include "game/gameplay/TriggerHandler.h"
#include "game/gameplay/UIManager_Pro.h"
#include "game/garage/CarParts.h"
#include "game/services/AdHandler.h"
#include "game/services/LoadingAds.h"
#include "scenes/templates.h"
#include "tests/support/fixture.h"

namespace gameplay_test {

// Replaces the ad handler with one that shows nothing: every readiness query answers false, while
// loads and shows either raise a counter or do nothing.
class CountingAds : public AdHandler {
  public:
    // banners is one total for the left, right and medium slots, so loading each of them once
    // gives 3. loadsIad leaves out the main menu's own load call.
    int loadsIad = 0, banners = 0, mediumShown = 0, rewarded = 0;
    // outlives the handler, which a scene reload takes away
    std::shared_ptr<int> mediumHidden = std::make_shared<int>(0);
    bool LeftBannerReady() override { return false; }
    void LoadLeftBannerAd() override { ++banners; }
    void ShowLeftBannerAd() override {}
    void HideLeftBanner() override {}
    bool RightBannerReady() override { return false; }
    void LoadRightBannerAd() override { ++banners; }
    void ShowRightBannerAd() override {}
    void HideRightBanner() override {}
    bool MediumBannerReady() override { return false; }
    void LoadMediumBannerAd() override { ++banners; }
    void ShowMediumBannerAd() override { ++mediumShown; }
    // Raises the shared number and not the pointer, so a test holding a copy of the shared_ptr can
    // still read the count once the handler is gone.
    void HideMediunBanner() override { ++*mediumHidden; }
    void IadShowAd() override {}
    void Load_IAD_Ad() override { ++loadsIad; }
    void IadShowAd_MainMenu() override {}
    void Load_IAD_Ad_MainMenu() override {}
    bool RAD_CanShowAd() override { return false; }
    void ShowRewardedInterstitiaiAd(RewardAfterAd) override {}
    bool IRAD_CanShowAd() override { return false; }
    // Counts the request and drops the callback argument, so no reward is paid through this call.
    void RAD_ShowAd(RewardAfterAd) override { ++rewarded; }
};

// Counts how often the interstitial gate was opened (its overlay activated).
class GateCounter : public eng::Component {
  public:
    int opened = 0;

  protected:
    // Sits on the overlay object itself, so switching the overlay on is what raises the count.
    void onEnable() override { ++opened; }
};

class GameplayTest : public testing_support::WorldTest {
  protected:
    using Obj = eng::GameObject*;

    void SetUp() override {
        // The base sets up first because the next line needs the world. The registered templates
        // are what choose() relies on to instantiate "DataSaver" by name.
        WorldTest::SetUp();
        scenes::registerTemplates(*world);
    }

    // Run state chosen "in the menu" before the scene is built.
    void choose(ModeTypes mode, int level, int car = 0) {
        // An existing holder is reused, so a second choose() in the same run just overwrites the
        // three fields below. A new one must set Instance while being instantiated, as the next
        // line already uses it.
        if (!DataHolder::Instance) world->instantiate("DataSaver");
        DataHolder::Instance->CurrentModeType = mode;
        DataHolder::Instance->CurrentLevel = level;
        DataHolder::Instance->SelectedPlayerCar = car;
    }

    // The "Loading Ad..." overlay holds the game's clock: waits until it has closed.
    void passGate(float dt = 0.01f) {
        // Gives up after 1000 frames, which is 10 s at the default step, and returns without an
        // error even if the overlay is still open. The null check covers a call before
        // buildScene().
        for (int i = 0; i < 1000 && gateObj && gateObj->activeSelf(); ++i) frame(dt);
    }

    // Starts inactive unless told otherwise, unlike button() below. A null parent leaves the
    // object outside the HUD, as for DummyCarCamera.
    Obj panel(const std::string& name, Obj parent, bool active = false) {
        auto* o = world->createObject(name, parent);
        o->setActive(active);
        return o;
    }
    eng::Text* text(const std::string& name, Obj parent) {
        return world->createObject(name, parent)->addComponent<eng::Text>();
    }
    eng::Button* button(const std::string& name, Obj parent, bool active = true) {
        auto* o = world->createObject(name, parent);
        auto* b = o->addComponent<eng::Button>();
        o->setActive(active);
        return b;
    }

    // Builds the scene; `levels` fills the mission controller before creation events run.
    void buildScene(const std::function<void()>& levels = {}) {
        // Everything is made inside one build call, so creation events run only after all
        // references are set, and the order of the blocks matters just where one uses a pointer
        // from another.
        world->build([&] {
            // Ads
            // Run-long like the real ad handler, so counters outlive a reload of the scene.
            auto* adsObj = world->createObject("AdsManager");
            // The overlay is a child of this object, so it is kept over a reload together with the
            // handler and both sets of counters.
            world->dontDestroyOnLoad(adsObj);
            ads = adsObj->addComponent<CountingAds>();
            // Every call site's interstitial goes through the gate here: no pacing.
            ads->Pacing = AdPacing{0, 1, true};
            gateObj = world->createObject("LoadingAds", adsObj);
            // The link goes both ways: the overlay knows its handler here, and the handler gets
            // the overlay as Loading below.
            gateObj->addComponent<LoadingAds>()->handler = ads;
            gate = gateObj->addComponent<GateCounter>();
            gateObj->setActive(false);
            ads->Loading = gateObj;

            ground = world->createObject("Ground");
            // A slab 2 thick centred at y -1 has its top at y 0, and it spans -200 to 200 along X
            // and Z. Heights used for spawns, cars and checkpoints count from that top.
            ground->transform().setPosition({0, -1, 0});
            ground->addComponent<eng::BoxCollider>()->size = {400, 2, 400};

            // HUD
            auto* canvas = world->createObject("HUD");
            canvas->addComponent<eng::Canvas>();
            hud = canvas->addComponent<UIManager_Pro>();
            auto* root = world->createObject("UI_Main_Obj", canvas);
            // The panels and buttons below hang under this root, so hiding it hides them too,
            // while activeSelf on a panel still reports that panel's own switch.
            hud->UI_Main_Obj = root;
            // On-foot controls start visible and car controls hidden, which matches a player who
            // begins on foot.
            hud->CharacterControlsPanel = panel("CharacterControls", root, true);
            hud->CarControlsPanel = panel("CarControls", root);
            hud->totalDriftiamge = panel("DriftScore", root);
            hud->CompletePanel = panel("Complete", root);
            hud->FailPanel = panel("Fail", root);
            hud->PausePanel = panel("Pause", root);
            hud->SettingsPanel = panel("Settings", root);
            hud->LoadingPanel = panel("Loading", root);
            hud->WastedPanel = panel("Wasted", root);
            hud->CarRepairPanel = panel("Repair", root);
            hud->FUELPANEL = panel("LowFuel", root);
            hud->swapbtn = panel("Swap", root);
            hud->timerText = text("Timer", root);
            hud->LevelTxt = text("Level", root);
            hud->ObjectiveTxt = text("Objective", root);
            hud->collectingCheckpoint = text("Collected", root);
            hud->totalcheckpoint = text("Total", root);
            hud->LevelCompleteReward = text("Reward", hud->CompletePanel.get());
            hud->TotalCompleteReward = text("Balance", hud->CompletePanel.get());
            hud->TotalFailReward = text("FailBalance", hud->FailPanel.get());
            hud->CurrencyTxt = {text("Coins", root)};
            hud->NextButton = button("Next", hud->CompletePanel.get());
            hud->SkipLevelBtn = button("Skip", hud->FailPanel.get());
            hud->DoubleRewardBtn = button("Double", hud->CompletePanel.get());
            hud->GetInCar = button("GetIn", root, false);
            hud->GetOutOfCar = button("GetOut", root, false);
            hud->HealthFiller = world->createObject("Health", root)->addComponent<eng::Image>();
            hud->FuelFillImage = world->createObject("Fuel", root)->addComponent<eng::Image>();
            hud->CoinParticle = world->createObject("Coins", root)->addComponent<eng::ParticleImage>();
            for (int i = 0; i < 3; ++i) {
                hud->Graphichighlighter.push_back(panel("Quality" + std::to_string(i), root));
                hud->ControlHighlighter.push_back(panel("Control" + std::to_string(i), root));
            }

            // Gameplay controller, player and cars.
            auto* gmObj = world->createObject("GameManager");
            gm = gmObj->addComponent<GameManager>();
            player = world->createObject("OnFootController");
            player->tag = "Player";
            auto* cap = player->addComponent<eng::CapsuleCollider>();
            cap->radius = 0.4f;
            cap->height = 1.8f;
            // The centre is half of the 1.8 height above the origin, so the origin is at the feet
            // and a walker at y 0 stands on the ground.
            cap->center = {0, 0.9f, 0};
            auto* body = player->addComponent<eng::Rigidbody>();
            // Kinematic, so gravity and contacts do not move the walker and it stays where a test
            // puts it.
            body->setKinematic(true);
            gm->OnFootController = nullptr;
            gm->PlayerCharacters = {Player{player}};
            gm->PlayerCharacterCam = world->createObject("CharacterCam");
            auto* carCamObj = world->createObject("CarCam");
            carCamObj->setActive(false);
            gm->PlayerCarCam = carCamObj->addComponent<eng::Text>();  // any component on the camera object
            gm->MiniMapCamera = world->createObject("MiniMap");
            gm->FadeScreen = panel("Fade", root);
            gm->DummyCarCamera = panel("DummyCarCamera", nullptr);
            // A bare object without a MapLine component; a test that needs the route adds one
            // through the levels callback.
            gm->Mapline = world->createObject("MapLine");
            charSpawn = world->createObject("CharacterSpawn");
            charSpawn->transform().setPosition({-20, 0, 0});
            carSpawn = world->createObject("CarSpawn");
            // Half of the 1.2 car height, so the underside of a car placed here just meets the
            // ground.
            carSpawn->transform().setPosition({-10, 0.6f, 0});
            gm->CharacterSpawnPosForOpenWorld = charSpawn;
            gm->DummyCarSpawnPosForOpenWorld = carSpawn;
            // The same object serves as open-world spawn and selected-car position, so moving it
            // changes both.
            gm->SelectedCarpos = carSpawn;
            for (int k = 0; k < 2; ++k) gm->PlayersCars.push_back(makeCar(k));

            mission = world->createObject("MissionManager")->addComponent<MissionManager>();
            mission->CurrentPlayer = player;
            mission->CurrentPlayerCamera = gm->PlayerCharacterCam;
            // Runs last, when the HUD, the cars and both controllers exist, so the callback may
            // use any of the fixture's pointers.
            if (levels) levels();
        });
    }

    // Makes the two forms of one car: a drivable one with a rigid body, and a parked one that only
    // has colliders and can be picked. Call it from inside a build step, as buildScene() does.
    PlayerCar makeCar(int k) {
        auto* car = world->createObject("Car" + std::to_string(k));
        car->tag = "Player";
        car->addComponent<eng::BoxCollider>()->size = {2, 1.2f, 4};
        auto* rb = car->addComponent<eng::Rigidbody>();
        rb->setMass(1200);
        auto* th = car->addComponent<TriggerHandler>();
        // This index, CarIndex on the parked twin and the pair's place in PlayersCars must all be
        // the same number, or touching one car would offer another.
        th->OrignalCarindex = k;
        car->setActive(false);

        auto* dummy = world->createObject("Parked" + std::to_string(k));
        dummy->tag = "DemoCar";
        // Car 0 stands at x 10 and car 1 at x 20. Their trigger zones are 5 wide, covering 7.5 to
        // 12.5 and 17.5 to 22.5, so a player cannot be offered both from one spot between them.
        dummy->transform().setPosition({10.0f + 10 * k, 0.6f, 30});
        dummy->addComponent<eng::BoxCollider>()->size = {2, 1.2f, 4};
        // A second, larger box around the solid one. It reaches 1.5 past the body on each side and
        // at each end, so a car or walker is noticed before it hits the body.
        auto* zone = dummy->addComponent<eng::BoxCollider>();
        zone->size = {5, 2, 7};
        zone->isTrigger = true;
        auto* pick = dummy->addComponent<PickableCar>();
        pick->CarIndex = k;
        auto* seat = world->createObject("PassengerSeat", dummy);
        // The body ends 1 from the centre, and the 1.2 wide trigger around this point covers 1.2
        // to 2.4, so it lies just outside the car's side.
        seat->transform().setLocalPosition({1.8f, 0, 0});
        auto* seatTrigger = world->createObject("SeatTrigger", seat);
        auto* st = seatTrigger->addComponent<eng::BoxCollider>();
        st->size = {1.2f, 2, 1.2f};
        st->isTrigger = true;
        seatTrigger->addComponent<Getplayer>();
        // Switching off the seat also disables the trigger under it until something activates the
        // seat.
        seat->setActive(false);
        pick->passengerPos = seat;
        dummy->setActive(k == 1);  // the second car stands parked in the street
        return PlayerCar{car, dummy};
    }

    // A checkpoint level: first checkpoint active, the rest and the finish switched on in turn.
    LevelClass checkpointLevel(int checkpoints, float time = 60) {
        LevelClass l;
        auto* root = world->createObject("Level");
        // The whole level starts off, so its first checkpoint cannot be hit until the root is
        // activated, even though its own switch is on.
        root->setActive(false);
        l.MainLevelObj = root;
        auto* start = world->createObject("Start", root);
        start->transform().setPosition({0, 0.6f, 0});
        l.PlayerPos = start;
        // Runs once more than the number of checkpoints, the extra turn making the finish. With 2
        // the gates are CP0 at z 20, CP1 at z 40 and Finish at z 60.
        for (int i = 0; i <= checkpoints; ++i) {
            bool finish = i == checkpoints;
            auto* cp = world->createObject(finish ? "Finish" : "CP" + std::to_string(i), root);
            cp->tag = finish ? "Finish" : "CheckPoint";
            cp->transform().setPosition({0, 1, 20.0f * (i + 1)});
            auto* b = cp->addComponent<eng::BoxCollider>();
            b->size = {10, 4, 2};
            b->isTrigger = true;
            cp->setActive(i == 0);
            // The first gate is left out because it is already on; the array holds those to switch
            // on later. For 2 checkpoints that is CP1 and Finish, and for 0 it is empty with the
            // finish active at once.
            if (i > 0) l.CheckpointArray.push_back(cp);
        }
        l.TimeLimit = time;
        return l;
    }

    // Moves the driven car to a point and lets physics notice.
    void driveTo(eng::Vec3 p, int frames = 3) {
        // Moves whatever is controlled now, which is the walker when on foot. Close the ad overlay
        // with passGate() first, since it holds the clock.
        auto* car = gm->CurrentPlayer.get();
        car->transform().setPosition(p);
        // Clears the speed gathered so far, so the car does not carry on from the new point during
        // the frames below; three of them make 0.06 s.
        if (auto* rb = car->getComponent<eng::Rigidbody>()) rb->setVelocity({0, 0, 0});
        for (int i = 0; i < frames; ++i) frame(0.02f);
    }

    // Plain pointers to objects that belong to the world, not to the fixture, so nothing here
    // deletes them.
    CountingAds* ads = nullptr;
    Obj gateObj = nullptr;
    GateCounter* gate = nullptr;
    Obj ground = nullptr;
    UIManager_Pro* hud = nullptr;
    GameManager* gm = nullptr;
    MissionManager* mission = nullptr;
    Obj player = nullptr;
    Obj charSpawn = nullptr;
    Obj carSpawn = nullptr;
};

}  // namespace gameplay_test
