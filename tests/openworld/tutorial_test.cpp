// The first open-world visit's tutorial, played through the screen to its end; the next visit
// starts with the normal controls.
#include "game/gameplay/Tutorial.h"

#include "game/gameplay/MapLine.h"
#include "game/vehicle/TouchDriveButtons.h"
#include "scenes/driving/OnScreenDriver.h"
#include "tests/openworld/open_world_fixture.h"
#include "tests/openworld/route_follower.h"

namespace openworld_test {
namespace {

using TutorialTest = OpenWorldTest;

// Plays the tutorial as one chain in which each step opens the next: welcome, walk to the trigger,
// get in, drive to the gate, read three lesson pages. The order cannot be changed, since each hint
// is checked right after the action that brings it up. The drive is done by a bot that a
// RouteFollower steers before each frame. Finally the world is rebuilt from the save to show that
// completion was stored.
TEST_F(TutorialTest, FirstVisitIsGuidedToTheEndAndNeverReturns) {
    world->prefs().setInt("cnt", 0);
    openWorld(true);
    ASSERT_TRUE(world->find("TutorialWelcome"));
    EXPECT_FALSE(hud->UI_Main_Obj->activeSelf()) << "only the welcome on the first frame";
    tap("TutorialStart");
    EXPECT_TRUE(hud->CharacterControlsPanel->activeInHierarchy());
    EXPECT_TRUE(world->find("WalkHint"));

    // Walk into the circle beside the car: the next step points at GET IN.
    eng::GameObject* trigger = world->find("TutorialTrigger");
    ASSERT_NE(trigger, nullptr);
    walkTo(trigger->transform().position());
    seconds(0.2);
    EXPECT_TRUE(world->find("GetInHint"));
    EXPECT_TRUE(world->find("GetInArrow"));
    EXPECT_FALSE(world->find("WalkHint"));
    tap("GetInCar");
    ASSERT_FALSE(gm->onFoot());
    seconds(0.1);

    // Driving: the route line leads to the gate.
    eng::GameObject* gate = world->find("TutorialGate");
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(world->find("DriveHint"));
    auto* line = gm->Mapline->getComponent<MapLine>();
    EXPECT_TRUE(line->isActiveAndEnabled());
    EXPECT_EQ(line->endPoint.get(), gate);
    seconds(2.0);  // the interstitial's loading overlay of getting in
    auto* buttons = world->findObjectOfType<TouchDriveButtons>(true);
    scenes::driving::OnScreenDriver* bot = nullptr;
    world->build(
        [&] { bot = world->createObject("TouchBot")->addComponent<scenes::driving::OnScreenDriver>(); });
    bot->controls = scenes::driving::controlsOf(*buttons);
    bot->fullLockAngle = 25;
    // Read after getting in, when the current player is the car and no longer the walker.
    eng::Vec3 car = gm->CurrentPlayer->transform().position(), g = gate->transform().position();
    // An L-shaped route: along z to the gate's level, then along x to 10 m on its +x side. A car
    // at (5, 2) and a gate at (60, 80) give (5, 2), (5, 80), (70, 80), whose right angle makes the
    // follower slow down.
    RouteFollower follower({{car.x, 0, car.z}, {car.x, 0, g.z}, {g.x + 10, 0, g.z}});
    // At most 30 s of game time; the lesson appearing ends the drive early.
    for (int i = 0; i < 1500 && !world->find("TutorialLesson"); ++i) {
        follower.steer(*bot, gm->CurrentPlayer->transform());
        frame(0.02f);
    }
    ASSERT_TRUE(world->find("TutorialLesson")) << "the gate was not reached";
    // The bot must not go on working the controls while the lesson is tapped through.
    bot->gameObject().setActive(false);
    EXPECT_EQ(world->time().timeScale(), 0.0f) << "the game waits while the lesson is read";
    tap("TutorialNext");
    EXPECT_TRUE(world->find("LessonCalls"));
    tap("TutorialNext");
    EXPECT_TRUE(world->find("LessonPhone"));
    // The last page has no way onward, only the button that ends the lesson.
    EXPECT_FALSE(world->find("TutorialNext"));
    tap("TutorialDone");
    EXPECT_FALSE(world->find("TutorialLesson"));
    EXPECT_EQ(world->time().timeScale(), 1.0f);
    EXPECT_TRUE(DataHolder::Instance->GData.TutorialCompleted);
    EXPECT_TRUE(hud->CarControlsPanel->activeInHierarchy());

    // The next visit, from the save file: the normal controls and no tutorial at all.
    makeWorld(true);
    openWorld(false, 0, true);
    EXPECT_TRUE(DataHolder::Instance->GData.TutorialCompleted);
    EXPECT_FALSE(world->find("TutorialWelcome"));
    EXPECT_FALSE(world->find("TutorialTrigger"));
    EXPECT_TRUE(hud->UI_Main_Obj->activeSelf());
    EXPECT_TRUE(hud->CharacterControlsPanel->activeInHierarchy());
}

TEST_F(TutorialTest, TheTriggerFiresOnce) {
    openWorld(true);
    tap("TutorialStart");
    eng::GameObject* trigger = world->find("TutorialTrigger");
    auto* steps = trigger->getComponent<TutorialContinue>();
    walkTo(trigger->transform().position());
    seconds(0.2);
    ASSERT_TRUE(world->find("GetInHint"));
    // The first panel has to be gone before the second walk-in, or the final check could not tell
    // a leftover from a repeat.
    steps->TurnOffTillGunPickUp();
    // Goes 12 m off so that coming back is a new entry into the trigger and not a continued stay.
    walkTo(trigger->transform().position() + eng::Vec3{0, 0, 12});
    seconds(0.2);
    walkTo(trigger->transform().position());
    seconds(0.2);
    EXPECT_FALSE(world->find("TutorialPanel")) << "the second walk-in does nothing";
}

}  // namespace
}  // namespace openworld_test
