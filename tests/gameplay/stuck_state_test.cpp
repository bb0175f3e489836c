// Levels that cannot trap the player: each case plays a move a player makes in the real
// gameplay scene (getting out during the pick-up, brushing a parked car, swapping cars, hitting
// traffic, falling into the water or off the city) and asserts that afterwards the level can
// still be finished, failed or lef
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/physics/rigidbody.h"
#include "engine/sdk/services.h"
#include "engine/traffic/traffic.h"
#include "game/core/DataHolder.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/MissionManager.h"
#include "game/gameplay/PickableCar.h"
#include "game/gameplay/TriggerHandler.h"
#include "game/gameplay/UIManager_Pro.h"
#include "scenes/scene_list.h"
#include "tests/support/fixture.h"

using eng::Vec3;

namespace {

class StuckStateTest : public testing_support::WorldTest {
  protected:
    UIManager_Pro* start(ModeTypes mode, int n) {
        scenes::registerAll(*world);
        // A returning player who closes every ad at once; consent was given before.
        sdk::Services::of(*world).settings().adAnswer = sdk::Answer::Skip;
        sdk::Services::of(*world).settings().consentStatus = sdk::ConsentSetting::Obtained;
        world->instantiate("DataSaver");
        DataHolder::Instance->GData.TutorialCompleted = true;  // a returning player: no first-visit tutorial
        DataHolder::Instance->CurrentModeType = mode;
        DataHolder::Instance->CurrentLevel = n;
        world->loadSceneNow(world->scenes().indexOf("GamePlay"));
        run(0.5, 0.02f);
        // past the start cutscene, if the level has one
        for (int i = 0; i < 600 && mode != ModeTypes::OpenWorld && GameManager::Instance->onFoot(); ++i)
            frame(0.02f);
        run(0.2, 0.02f);
        waitOutAdOverlay();
        return UIManager_Pro::Instance;
    }
    // The "Loading Ad..." overlay holds the game: nothing moves until it has closed.
    void waitOutAdOverlay() {
        for (int i = 0; i < 300 && world->find("LoadingAds"); ++i) frame(0.02f);
    }
    GameManager* gm() { return GameManager::Instance; }
    LevelClass* level() { return MissionManager::Instance->currentLevelClass; }
    eng::GameObject* car() { return gm()->CurrentPlayer.get(); }
    // Puts the driven car at a point, at rest, and lets physics notice.
    void place(Vec3 p, float seconds = 0.1f) {
        car()->transform().setPosition(p);
        if (auto* rb = car()->getComponent<eng::Rigidbody>()) {
            rb->setVelocity({});
            rb->setAngularVelocity({});
        }
        run(seconds, 0.02f);
    }
    Vec3 at(const eng::Ref<eng::GameObject>& o) { return o->transform().position(); }
    // Some other player car parked in the street (not the driven car's own parked version).
    eng::GameObject* otherParkedCar() {
        for (auto& pc : gm()->PlayersCars)
            if (pc.DummyVehicle && pc.DummyVehicle->activeSelf() && pc.DrivableCar.get() != car())
                return pc.DummyVehicle.get();
        return nullptr;
    }

    // Empty when the player can go on: a result is shown, or the player controls an active
    // object with its controls on screen and nothing dims or covers the level.
    std::string soundState() {
        UIManager_Pro* hud = UIManager_Pro::Instance;
        if (hud->CompletePanel->activeSelf() || hud->FailPanel->activeSelf()) return "";
        if (gm()->FadeScreen->activeSelf()) return "the screen stays dimmed";
        if (gm()->DummyCarCamera->activeSelf()) return "the parked-car camera stays on";
        if (!car() || !car()->activeInHierarchy()) return "the controlled object is hidden";
        if (hud->WastedPanel->activeSelf()) return "the wasted panel stays up";
        if (auto* rb = car()->getComponent<eng::Rigidbody>(); rb && rb->isKinematic() && !gm()->onFoot())
            return "the car stays frozen";
        if (car()->transform().position().y < -3) return "the player is below the city";
        if (gm()->onFoot()) return hud->CharacterControlsPanel->activeSelf() ? "" : "no walking controls";
        if (!hud->CarControlsPanel->activeSelf()) return "no driving controls";
        if (!hud->GetOutOfCar->gameObject().activeInHierarchy()) return "no way out of the car";
        return "";
    }
};

TEST_F(StuckStateTest, EveryMoveLeavesTheLevelFinishable) {
    struct StuckCase {
        const char* name;
        ModeTypes mode;
        std::function<void()> play;
    };
    const StuckCase cases[] = {
        {"get out during the pick-up", ModeTypes::PickDrop,
         [this] {
             place(at(level()->DestinationArray[0]));
             EXPECT_TRUE(gm()->FadeScreen->activeSelf());
             EXPECT_FALSE(UIManager_Pro::Instance->GetOutOfCar->gameObject().activeInHierarchy());
             gm()->GetOutOfCar();  // a press the hidden button can no longer make
             EXPECT_FALSE(gm()->onFoot());
             run(11, 0.02f);  // the passenger walks to the car
             EXPECT_EQ(soundState(), "");
             place(at(level()->DestinationArray[1]), 2.5f);
             EXPECT_TRUE(UIManager_Pro::Instance->CompletePanel->activeSelf());
         }},
        {"brush a parked car before the pick-up", ModeTypes::PickDrop,
         [this] {
             eng::GameObject* other = otherParkedCar();
             ASSERT_NE(other, nullptr);
             place(other->transform().position() + Vec3{0, 0, 3.5f}, 0.2f);
             EXPECT_EQ(gm()->CurrentDummyCar.get(), other);
             place(at(level()->DestinationArray[0]));
             run(11, 0.02f);
             EXPECT_TRUE(other->activeSelf()) << "the brushed car was taken away";
             EXPECT_EQ(soundState(), "");
             place(at(level()->DestinationArray[1]), 2.5f);
             EXPECT_TRUE(UIManager_Pro::Instance->CompletePanel->activeSelf());
         }},
        {"swap cars after two checkpoints", ModeTypes::CheckPoint,
         [this] {
             auto* first = level()->MainLevelObj->transform().find("CheckPoint0");
             ASSERT_NE(first, nullptr);
             place(first->position(), 0.2f);
             place(at(level()->CheckpointArray[0]), 0.2f);
             auto* oldHandler = car()->getComponent<TriggerHandler>();
             EXPECT_EQ(oldHandler->checkpointnum, 2);
             eng::GameObject* other = otherParkedCar();
             ASSERT_NE(other, nullptr);
             place(other->transform().position() + Vec3{0, 0, 3.5f}, 0.2f);
             ASSERT_TRUE(UIManager_Pro::Instance->swapbtn->activeSelf());
             eng::GameObject* before = car();
             gm()->SwapButtonClick();
             ASSERT_NE(car(), before);
             EXPECT_EQ(car()->getComponent<TriggerHandler>()->checkpointnum, 2);
             place(at(level()->CheckpointArray[1]), 0.2f);
             EXPECT_FALSE(level()->CheckpointArray[0]->activeSelf()) << "a passed gate came back";
             EXPECT_TRUE(level()->CheckpointArray[2]->activeSelf());
             EXPECT_EQ(UIManager_Pro::Instance->collectingCheckpoint->text, "2");
             EXPECT_EQ(soundState(), "");
         }},
        {"hit a traffic car", ModeTypes::CheckPoint,
         [this] {
             auto& traffic = eng::TrafficSystem::of(*world).cars();
             ASSERT_FALSE(traffic.empty()) << "mission streets have traffic";
             eng::Ref<eng::GameObject> hit = &traffic.front()->gameObject();
             place(hit->transform().position() + Vec3{0, 0.3f, 0}, 0.1f);
             run(2.5, 0.02f);
             EXPECT_FALSE(hit) << "the hit car is still on the street";
             place({-120, 0.6f, -120}, 0.5f);
             EXPECT_EQ(soundState(), "");
         }},
        {"drive into the river", ModeTypes::CheckPoint,
         [this] {
             place({0, 1, 260}, 0.6f);
             EXPECT_TRUE(UIManager_Pro::Instance->WastedPanel->activeSelf());
             run(2.5, 0.02f);
             EXPECT_LT(car()->transform().position().z, 226);
             EXPECT_TRUE(UIManager_Pro::Instance->GameGoing) << "water is not the level's end";
             EXPECT_EQ(soundState(), "");
         }},
        {"drop off the edge of the city", ModeTypes::CheckPoint,
         [this] {
             place({600, -20, 0}, 1.5f);
             EXPECT_LT(car()->transform().position().z, 226);
             EXPECT_GT(car()->transform().position().y, -1);
             EXPECT_EQ(soundState(), "");
         }},
        {"walk into the river", ModeTypes::OpenWorld,
         [this] {
             ASSERT_TRUE(gm()->onFoot());
             car()->transform().setPosition({0, -3, 260});
             runGame(3, 0.02f);
             EXPECT_LT(car()->transform().position().z, 226);
             EXPECT_EQ(soundState(), "");
         }},
        {"fall off the city on foot", ModeTypes::OpenWorld,
         [this] {
             car()->transform().setPosition({600, -55, 0});
             run(2, 0.02f);
             EXPECT_TRUE(UIManager_Pro::Instance->FailPanel->activeSelf());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeWorld();
        UIManager_Pro* hud = start(c.mode, 1);
        ASSERT_NE(hud, nullptr);
        if (c.mode != ModeTypes::OpenWorld) {
            ASSERT_FALSE(gm()->onFoot());
        }
        c.play();
    }
}

// Pick-up levels count no checkpoints, so the counter is not shown.
TEST_F(StuckStateTest, PickUpLevelsShowNoCheckpointCounter) {
    UIManager_Pro* hud = start(ModeTypes::PickDrop, 1);
    EXPECT_FALSE(hud->Checkpointimage->activeInHierarchy());
    makeWorld();
    hud = start(ModeTypes::CheckPoint, 1);
    EXPECT_TRUE(hud->Checkpointimage->activeInHierarchy());
    EXPECT_NE(hud->totalcheckpoint->text, "0");
}

}  // namespace
