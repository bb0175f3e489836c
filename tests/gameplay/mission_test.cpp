// Mission flow and trigger handling through the real trigger volumes: checkpoints, the
// finish, cutscenes, water, and the pick-up and drop-off scenes.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/gameplay/gameplay_fixture.h"

using namespace gameplay_test;
using eng::Vec3;

namespace {

// Builds small levels in code and drives the player's car through their trigger volumes, checking
// how the mission, the trigger handler, the HUD and the car swap answer. A test fills the
// mission's level list inside buildScene(), and the first frame picks the level and either starts
// its cutscenes or puts the player in the car. Getting in opens an ad gate that holds the car, so
// tests that drive for a result wait it out first. cutscene() supplies directors of a known
// length, which lets the tests check the moment one scene hands over to the next.
class MissionTest : public GameplayTest {
  protected:
    // Dereferences the mission's current level without a check, so it may be used only after the
    // frame that picks the level.
    LevelClass& level() { return *mission->currentLevelClass; }

    CutsceneDirector* cutscene(float seconds) {
        auto* o = world->createObject("Cutscene");
        auto* d = o->addComponent<CutsceneDirector>();
        // A single shot, so `seconds` is the length of the whole cutscene.
        d->shots = {CutsceneDirector::Shot{{0, 20, -20}, {0, 20, 20}, {0, 0, 0}, {0, 0, 40}, seconds}};
        d->camera = world->createObject("CutsceneCamera", o);
        // Left inactive with its camera as a child: the mission switches the object on when the
        // scene's turn comes, and the camera follows.
        o->setActive(false);
        return d;
    }
};

TEST_F(MissionTest, ALevelWithoutCutscenesIsDrivenFromItsStartOnTheFirstFrame) {
    choose(ModeTypes::CheckPoint, 3);
    buildScene([&] {
        mission->CheckPointLevels.resize(4);
        mission->CheckPointLevels[3] = checkpointLevel(3);
        // Moved to a spot of its own, so that finding the car there shows it was placed at
        // PlayerPos.
        mission->CheckPointLevels[3].PlayerPos->transform().setPosition({5, 0.6f, 2});
        hud->GameGoing = true;
    });
    // Capturing must start before the frame, because the mode is logged while the level is being
    // picked.
    eng::LogCapture log;
    frame();
    EXPECT_EQ(mission->currentLevelClass, &mission->CheckPointLevels[3]);  // the level number is the index
    EXPECT_FALSE(gm->onFoot());
    EXPECT_NEAR(distance(gm->CurrentPlayer->transform().position(), Vec3{5, 0.6f, 2}), 0, 1e-3);
    EXPECT_TRUE(level().MainLevelObj->activeSelf());
    EXPECT_EQ(mission->CurrentPlayer.get(), gm->CurrentPlayer.get());
    EXPECT_EQ(log.count("the current mode type is CheckPoint"), 1);
    // checkpointLevel(3) puts three volumes in the array, and the finish is not counted: 3 - 1 =
    // 2.
    EXPECT_EQ(hud->totalcheckpoint->text, "2");
}

TEST_F(MissionTest, CheckpointsActivateInTurnCountingFromZeroAndTheFinishCompletes) {
    choose(ModeTypes::CheckPoint, 1);
    buildScene([&] {
        mission->CheckPointLevels = {LevelClass{}, checkpointLevel(3)};
        hud->GameGoing = true;
    });
    frame();
    passGate();  // the car stands still behind the "Loading Ad..." overlay of getting in
    auto& cps = level().CheckpointArray;  // CP1, CP2, Finish; CP0 is the one shown first
    auto* first = level().MainLevelObj->transform().find("CP0");
    ASSERT_NE(first, nullptr);
    // CP0 is not in the array, so reaching it shows "0" and switches on cps[0]. Reaching cps[0]
    // then shows "1" and switches on cps[1]. The volumes must be driven in this order, since the
    // later ones are inactive until the one before is reached.
    driveTo(first->position());
    EXPECT_EQ(hud->collectingCheckpoint->text, "0");
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_TRUE(cps[0]->activeSelf());
    EXPECT_FALSE(cps[1]->activeSelf());
    EXPECT_EQ(hud->CoinParticle->playCount(), 1);
    driveTo(cps[0]->transform().position());
    EXPECT_EQ(hud->collectingCheckpoint->text, "1");
    EXPECT_TRUE(cps[1]->activeSelf());
    driveTo(cps[1]->transform().position());
    EXPECT_TRUE(cps[2]->activeSelf());
    ASSERT_EQ(cps[2]->tag, "Finish");
    // Taken just before the finish, so the difference is the reward of level 1 alone, 100 coins.
    int before = DataHolder::Instance->GData.Currency;
    driveTo(cps[2]->transform().position());
    EXPECT_TRUE(hud->CompletePanel->activeSelf());
    EXPECT_EQ(DataHolder::Instance->GData.Currency, before + 100);
    EXPECT_FALSE(gm->PlayersCars[0].DrivableCar->activeSelf());  // the car is put away at the result
}

TEST_F(MissionTest, AHandlerThatIsNotThePlayersIgnoresEveryVolume) {
    choose(ModeTypes::CheckPoint, 1);
    buildScene([&] {
        mission->CheckPointLevels = {LevelClass{}, checkpointLevel(1)};
        // Just the tag is changed, on the handler of each drivable car and before the first frame,
        // so it is the tag that makes the handler pass over the checkpoint volumes. Hurdles are
        // different: they count whatever the tag.
        for (auto& pc : gm->PlayersCars) pc.DrivableCar->getComponent<TriggerHandler>()->Tag = "Traffic";
        hud->GameGoing = true;
    });
    frame();
    driveTo(level().MainLevelObj->transform().find("CP0")->position());
    EXPECT_EQ(hud->collectingCheckpoint->text, "");
    driveTo(level().CheckpointArray[0]->transform().position());
    EXPECT_FALSE(hud->CompletePanel->activeSelf());
}

TEST_F(MissionTest, CutscenesHideTheHudAndPlayerPlayTheirMusicAndThenTheCarStarts) {
    choose(ModeTypes::CheckPoint, 1);
    // Created inside the setup callback but needed afterwards, to see which director is active.
    CutsceneDirector* start = nullptr;
    CutsceneDirector* dest = nullptr;
    buildScene([&] {
        LevelClass l = checkpointLevel(1);
        start = cutscene(2);
        dest = cutscene(1.5f);
        l.HaveStartingScene = true;
        l.StartingCutScene = start;
        DestinationPositions d;
        d.HasDestinationCutScene = true;
        d.DestinationCutScene = dest;
        // The first destination's cutscene plays straight after the starting one, before the
        // player gets the car.
        l.Destinations.push_back(std::move(d));
        mission->CheckPointLevels = {LevelClass{}, std::move(l)};
    });
    frame();
    auto* sound = SoundManager::Instance;
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->MusicSource->clip, sound->CutSceneAudioClip);
    EXPECT_FALSE(hud->UI_Main_Obj->activeSelf());
    EXPECT_FALSE(player->activeSelf());
    EXPECT_TRUE(start->gameObject().activeSelf());
    EXPECT_TRUE(gm->onFoot());
    // Just past the two-second starting scene. The destination scene has then run for about 0.05
    // s, and the next 1.5 s reach 3.55 s in total, just past the end of both scenes at 3.5 s.
    run(2.05);
    EXPECT_FALSE(start->gameObject().activeSelf());
    EXPECT_TRUE(dest->gameObject().activeSelf());  // the first destination's cutscene follows
    run(1.5);
    EXPECT_FALSE(dest->gameObject().activeSelf());
    EXPECT_TRUE(hud->UI_Main_Obj->activeSelf());
    EXPECT_EQ(sound->MusicSource->clip, sound->GamePlayClip);
    EXPECT_FALSE(gm->onFoot());
    EXPECT_TRUE(level().MainLevelObj->activeSelf());
}

TEST_F(MissionTest, FailCutSceneWithoutADirectorFailsThreeSecondsLater) {
    choose(ModeTypes::CheckPoint, 1);
    buildScene([&] {
        mission->CheckPointLevels = {LevelClass{}, checkpointLevel(1)};
        hud->GameGoing = true;
    });
    frame();
    // The level has no fail cutscene, yet the failure must still arrive: the checks at 2.95 s and
    // 3.05 s enclose the three-second delay.
    mission->PlayFailCutScene();
    runGame(2.95);
    EXPECT_FALSE(hud->FailPanel->activeSelf());
    runGame(0.1);
    EXPECT_TRUE(hud->FailPanel->activeSelf());
}

TEST_F(MissionTest, SpawningPastTheLastDestinationRepeatsTheFinalOne) {
    choose(ModeTypes::CheckPoint, 1);
    int reached0 = 0, reached1 = 0;
    buildScene([&] {
        LevelClass l = checkpointLevel(1);
        l.Destinations.resize(2);
        // The listeners count which destination is reported as reached. The counters live outside
        // the callback because the events fire after the scene is built.
        l.Destinations[0].ToExecuteOnReachingDestination.addListener([&] { ++reached0; });
        l.Destinations[1].ToExecuteOnReachingDestination.addListener([&] { ++reached1; });
        l.FinalDestination.DestinationTemplate = "Marker";
        mission->CheckPointLevels = {LevelClass{}, std::move(l)};
    });
    // The final destination is given by template name, so the template has to be registered before
    // the calls that spawn it.
    world->templates().add("Marker", [](eng::World& w) { return w.createObject("Marker"); });
    frame();
    mission->SpawnNextDestination(nullptr);  // 0 -> 1
    EXPECT_EQ(mission->DestinationNum, 1);
    EXPECT_EQ(reached0, 1);
    // DestinationNum is already 1, the last index of two, so it stays there. This call and the
    // next both report destination 1 as reached, which makes reached1 2.
    mission->SpawnNextDestination(nullptr);  // past the last: the final destination
    mission->SpawnNextDestination(nullptr);
    EXPECT_EQ(mission->DestinationNum, 1);
    EXPECT_EQ(reached1, 2);
    ASSERT_TRUE(mission->SpawnedDestination);
    EXPECT_EQ(mission->SpawnedDestination->transform().parent(), &level().MainLevelObj->transform());
    EXPECT_EQ(level().MainLevelObj->transform().childCount() >= 2, true);
}

TEST_F(MissionTest, WaterShowsWastedThenRespawnsAtTheNearestPointAndTheLevelGoesOn) {
    choose(ModeTypes::CheckPoint, 1);
    eng::GameObject* water = nullptr;
    std::vector<eng::GameObject*> points;
    buildScene([&] {
        mission->CheckPointLevels = {LevelClass{}, checkpointLevel(1)};
        hud->GameGoing = true;
        water = world->createObject("River");
        water->tag = "WaterFail";
        water->transform().setPosition({100, 1, 100});
        auto* b = water->addComponent<eng::BoxCollider>();
        // Centred on (100, 1, 100), the box spans 90 to 110 in x and z and -1 to 3 in height, so a
        // car driven to its middle at height 0.6 is inside.
        b->size = {20, 4, 20};
        b->isTrigger = true;
        // Seen from the water's centre, the first point is about 56.6 away and the other two about
        // 28.3, so the car must come back at (120, 0.6, 80).
        for (Vec3 p : {Vec3{60, 0.6f, 60}, Vec3{120, 0.6f, 80}, Vec3{80, 0.6f, 120}}) {
            auto* o = world->createObject("Respawn");
            o->transform().setPosition(p);
            points.push_back(o);
        }
        // the last two are equally near the water's centre; the earlier one wins
        for (auto* o : points) gm->RespawnPositions.push_back(o);
    });
    run(2);  // past the interstitial gate of getting in
    eng::LogCapture log;
    // Read before the car goes in, so that the last check covers the whole time spent in the water
    // and the respawn.
    float clock = hud->TotalTime;
    driveTo({100, 0.6f, 100});
    EXPECT_EQ(log.count("fail panel true"), 1);
    EXPECT_TRUE(hud->WastedPanel->activeSelf());
    // Counted after the panel is shown, so the one further opening belongs to the respawn a second
    // later.
    int gates = gate->opened;
    run(1.0, 0.02f);
    auto* car = gm->CurrentPlayer.get();
    EXPECT_NEAR(distance(car->transform().position(), Vec3{120, 0.6f, 80}), 0, 0.05);
    EXPECT_TRUE(car->getComponent<eng::Rigidbody>()->isKinematic());
    EXPECT_EQ(gate->opened, gates + 1);
    // The respawned car is held kinematic for a second; when that ends, the panel goes and physics
    // takes the car back.
    runGame(1.0, 0.02f);
    EXPECT_FALSE(hud->WastedPanel->activeSelf());
    EXPECT_FALSE(car->getComponent<eng::Rigidbody>()->isKinematic());
    EXPECT_TRUE(hud->GameGoing);  // water is not a failure
    // The clock keeps running through both seconds, the wasted panel and the freeze; 1.9 leaves a
    // margin for single frames.
    EXPECT_LT(hud->TotalTime, clock - 1.9f);
}

TEST_F(MissionTest, WaterWithNoRespawnPointsLeavesTheCarButFreezesItForASecond) {
    choose(ModeTypes::CheckPoint, 1);
    buildScene([&] { mission->CheckPointLevels = {LevelClass{}, checkpointLevel(1)}; });
    frame();
    auto* car = gm->CurrentPlayer.get();
    car->transform().setPosition({70, 0.6f, 70});
    // Called directly, without any water. With the list of points empty there is nowhere to move
    // the car, but the freeze is still applied; its release is checked in the test above.
    wasted::respawn();
    EXPECT_NEAR(distance(car->transform().position(), Vec3{70, 0.6f, 70}), 0, 1e-4);
    EXPECT_TRUE(car->getComponent<eng::Rigidbody>()->isKinematic());
}

// A pick-up-and-drop level: pick-up volume, drop-off volume (switched on through its parent),
// the passenger at the kerb with its animator and a disabled mover.
class PickDropTest : public MissionTest {
  protected:
    // Builds level 1 with the pick-up at (0, 1, 40), the drop-off at (60, 1, 80) and the passenger
    // to be placed at the kerb beside the pick-up. It steps the first frame and waits out the
    // gate, so callers can drive at once.
    void buildPickDrop() {
        choose(ModeTypes::PickDrop, 1);
        buildScene([&] {
            LevelClass l;
            auto* root = world->createObject("Level");
            root->setActive(false);
            l.MainLevelObj = root;
            auto* start = world->createObject("Start", root);
            start->transform().setPosition({0, 0.6f, 0});
            l.PlayerPos = start;
            pickup = volume("PickUp", "PickUpPoint", {0, 1, 40}, root);
            auto* dropRoot = world->createObject("DropRoot", root);
            dropRoot->setActive(false);
            // The volume itself is active and just its parent is off, so the mission has to switch
            // on the parent for the drop-off to work.
            drop = volume("Drop", "DropPoint", {60, 1, 80}, dropRoot);
            // The order is the order of the ride: the trigger handler's DestinationNum moves from
            // the pick-up at 0 to the drop-off at 1.
            l.DestinationArray = {pickup, drop};
            passenger = world->createObject("Passenger");
            passenger->tag = "Passenger";
            passenger->addComponent<eng::Animator>();
            auto* cap = passenger->addComponent<eng::CapsuleCollider>();
            cap->radius = 0.3f;
            cap->height = 1.7f;
            cap->center = {0, 0.85f, 0};
            // Kinematic, so that gravity and contacts do not disturb a passenger moved by
            // moveTowardTarget.
            passenger->addComponent<eng::Rigidbody>()->setKinematic(true);
            // The mover starts disabled, otherwise the passenger could set off before the scene
            // gives it a target.
            passenger->addComponent<moveTowardTarget>()->setEnabled(false);
            passenger->setActive(false);
            auto* kerb = world->createObject("Kerb", root);
            kerb->transform().setPosition({-8, 0, 46});
            DestinationPositions d;
            d.DestinationObjToSpawn = passenger;
            d.DestinationPos = kerb;
            l.Destinations.push_back(std::move(d));
            mission->PickDropLevels = {LevelClass{}, std::move(l)};
            hud->GameGoing = true;
        });
        frame();
        passGate();
    }
    // A trigger volume whose second child is where the parked car is shown.
    eng::GameObject* volume(const std::string& name, const std::string& tag, Vec3 at,
                            eng::GameObject* parent) {
        auto* v = world->createObject(name, parent);
        v->tag = tag;
        v->transform().setPosition(at);
        auto* b = v->addComponent<eng::BoxCollider>();
        b->size = {8, 4, 8};
        b->isTrigger = true;
        // The ring is created first to take child index 0, which leaves index 1 for the car spot.
        // Swapping the two would show the parked car at the ring.
        world->createObject("Ring", v);
        auto* spot = world->createObject("CarSpot", v);
        spot->transform().setLocalPosition({2, -0.4f, 3});
        return v;
    }
    eng::GameObject* pickup = nullptr;
    eng::GameObject* drop = nullptr;
    eng::GameObject* passenger = nullptr;
};

TEST_F(PickDropTest, ThePassengerWalksToTheSeatAndTheDriveGoesOnAfterTheArrival) {
    buildPickDrop();
    auto* car = gm->CurrentPlayer.get();
    auto* parked = gm->PlayersCars[0].DummyVehicle.get();
    eng::LogCapture log;
    driveTo(pickup->transform().position());
    EXPECT_EQ(log.count("Starting FadeScreen"), 1);
    EXPECT_EQ(log.count("working 2 time"), 1);
    EXPECT_TRUE(gm->FadeScreen->activeSelf());
    EXPECT_FALSE(car->activeSelf());
    EXPECT_TRUE(parked->activeSelf());
    EXPECT_TRUE(gm->DummyCarCamera->activeSelf());
    // The drivable car is swapped for its parked double at the volume's second child: (0, 1, 40)
    // plus the offset gives (2, 0.6, 43).
    EXPECT_NEAR(distance(parked->transform().position(), pickup->transform().position() + Vec3{2, -0.4f, 3}),
                0, 1e-3);
    EXPECT_FALSE(pickup->activeSelf());
    EXPECT_TRUE(drop->parent()->activeSelf());  // the next marker, through its parent
    EXPECT_TRUE(passenger->activeSelf());
    EXPECT_TRUE(passenger->getComponent<eng::Animator>()->getBool("Walking"));
    EXPECT_FALSE(gm->Mapline->activeSelf());
    EXPECT_EQ(car->getComponent<TriggerHandler>()->DestinationNum, 1);

    // the walk takes ten seconds; the seat's trigger ends the scene on arrival
    run(8.0, 0.02f);
    EXPECT_TRUE(passenger->activeSelf());
    // 8 + 2.5 = 10.5 s, just past the ten-second walk. The passenger was still on the way at 8 s,
    // so it is the arrival that ends the scene and swaps the cars back.
    run(2.5, 0.02f);
    EXPECT_EQ(log.count("FadeScreen is active now"), 1);
    EXPECT_FALSE(passenger->activeSelf());
    EXPECT_FALSE(parked->activeSelf());
    EXPECT_TRUE(car->activeSelf());
    EXPECT_FALSE(gm->FadeScreen->activeSelf());
    EXPECT_TRUE(gm->Mapline->activeSelf());
    EXPECT_TRUE(hud->CarControlsPanel->activeSelf());
    EXPECT_FALSE(passenger->getComponent<eng::Animator>()->getBool("Walking"));
}

TEST_F(PickDropTest, TheDropOffShowsThePassengerLeavingAndCompletesTwoSecondsLater) {
    buildPickDrop();
    driveTo(pickup->transform().position());
    // Plays out the whole pick-up scene. The drivable car is inactive until it ends and could not
    // be driven to the drop-off before.
    run(10.5, 0.02f);
    auto* car = gm->CurrentPlayer.get();
    ASSERT_TRUE(car->activeSelf());
    int before = DataHolder::Instance->GData.Currency;
    driveTo(drop->transform().position());
    auto* parked = gm->PlayersCars[0].DummyVehicle.get();
    // The seat belongs to the parked double, not to the drivable car, and is where the passenger
    // steps out.
    auto* seat = parked->getComponent<PickableCar>()->passengerPos.get();
    EXPECT_FALSE(car->activeSelf());
    EXPECT_TRUE(parked->activeSelf());
    EXPECT_TRUE(seat->activeSelf());
    EXPECT_FALSE(drop->activeSelf());
    EXPECT_TRUE(car->getComponent<TriggerHandler>()->MoveActionCheck);
    EXPECT_FALSE(passenger->activeSelf());
    run(1.0, 0.02f);
    EXPECT_TRUE(passenger->activeSelf());  // steps out after a second and walks away
    // Copied while the parked car stands at the drop-off, to measure the walk from this point
    // later.
    Vec3 seatPos = seat->transform().position();
    EXPECT_FALSE(hud->CompletePanel->activeSelf());
    // The second second ends in the result while the passenger is still walking.
    run(1.0, 0.02f);
    EXPECT_TRUE(hud->CompletePanel->activeSelf());
    EXPECT_EQ(DataHolder::Instance->GData.Currency, before + 100);
    // With the second before the result this makes ten seconds of walking, in which the passenger
    // covers ten units along -z. The walk is not cut short by the completed level.
    run(9, 0.02f);
    EXPECT_NEAR(distance(passenger->transform().position(), seatPos + Vec3{0, 0, -10}), 0, 0.05);
    EXPECT_FALSE(car->activeSelf());  // the parked car stays shown until the result
}

}  // namespace
