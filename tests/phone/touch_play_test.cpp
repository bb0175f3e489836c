// Played with touches only on two phones' screens (their density, safe area and the phone
// layout): checkpoint level 1 driven on the HUD's pedals and wheel to the finish, and the open
// world walked on the joystick to the parked car, entered with GET IN and driven off.
#include <gtest/gtest.h>

#include "engine/core/assets.h"
#include "engine/render/camera.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/UIManager_Pro.h"
#include "game/vehicle/TouchDriveButtons.h"
#include "scenes/driving/OnScreenDriver.h"
#include "tests/openworld/route_follower.h"
#include "tests/phone/phone_fixture.h"
#include "tests/phone/phone_screen.h"

namespace {

using namespace phone_test;
using eng::Vec2;
using eng::Vec3;

// Each test plays through simulated fingers on one phone's screen, stepping the world in frames of
// 0.02 s and reading the game's state between frames to choose the next touch. SetUp fits the
// world to the phone and keeps the screen size, which startGameplay and the joystick's rectangle
// need later. driver() hooks a bot to the drive buttons found in the running world, so it is
// called after gameplay has started.
class TouchPlayTest : public GameWorldTest, public ::testing::WithParamInterface<Phone> {
  protected:
    void SetUp() override {
        eng::Log::setStderrEnabled(false);
        GameWorldTest::SetUp();
        screen = usePhone(*world, GetParam());
    }
    void TearDown() override {
        WorldTest::TearDown();
        // Logging is switched for the whole process, so it goes back on for the tests that run
        // after this one.
        eng::Log::setStderrEnabled(true);
    }
    scenes::driving::OnScreenDriver* driver() {
        auto* buttons = world->findObjectOfType<TouchDriveButtons>(true);
        // Null when the world has no drive buttons; callers assert on the result before steering.
        if (!buttons) return nullptr;
        scenes::driving::OnScreenDriver* bot = nullptr;
        world->build(
            [&] { bot = world->createObject("TouchBot")->addComponent<scenes::driving::OnScreenDriver>(); });
        bot->controls = scenes::driving::controlsOf(*buttons);
        bot->fullLockAngle = 25;
        return bot;
    }
    Vec2 screen;
};

TEST_P(TouchPlayTest, CheckpointLevelOneToTheFinish) {
    world->prefs().setInt("cnt", 0);  // the steering wheel
    startGameplay(ModeTypes::CheckPoint, 1, screen);
    frame(0.02f);
    auto* hud = UIManager_Pro::Instance;
    auto* bot = driver();
    ASSERT_TRUE(hud && bot);
    auto levels = eng::assets::loadJson(*world, "gameplay/levels.json");
    ASSERT_TRUE(levels);
    std::vector<Vec3> route;
    // Index 1 matches the level number given to startGameplay. Each route point is an x, z pair,
    // laid at height 0.
    for (auto& p : (*levels)["checkpointLevels"][1].at("route"))
        route.push_back({p[0].get<float>(), 0, p[1].get<float>()});
    openworld_test::RouteFollower follower(route);
    bool done = false;
    // Fifty frames make one second, so the limit is the level's time plus 30 s: a TotalTime of 120
    // allows 50 * 150 = 7500 frames.
    for (int i = 0; i < 50 * static_cast<int>(hud->TotalTime + 30) && !done; ++i) {
        auto* gm = GameManager::Instance;
        if (gm && !gm->onFoot() && gm->CurrentPlayer) follower.steer(*bot, gm->CurrentPlayer->transform());
        frame(0.02f);
        ASSERT_FALSE(hud->FailPanel->activeSelf()) << "the level was failed";
        done = hud->CompletePanel->activeSelf();
    }
    EXPECT_TRUE(done) << "the finish was reached";
}

TEST_P(TouchPlayTest, OpenWorldWalkToTheCarGetInAndDrive) {
    startGameplay(ModeTypes::OpenWorld, 0, screen);
    DataHolder::Instance->GData.TutorialCompleted = true;
    run(1, 0.02f);
    auto* gm = GameManager::Instance;
    ASSERT_TRUE(gm && gm->onFoot());
    auto* car = world->findWithTag("DemoCar");
    ASSERT_NE(car, nullptr);
    auto& input = eng::Input::ensure(*world);
    auto* stick = world->find("Joystick");
    ASSERT_NE(stick, nullptr);
    Vec2 centre = stick->getComponent<eng::RectTransform>()->screenRect(screen).center();
    // A thumb on the joystick, pushed towards the car as the camera sees it.
    input.touchDown(3, centre);
    // The press gets a frame of its own at the centre before the thumb starts to move.
    frame(0.02f);
    int steps = 0;
    for (; steps < 1500 && !world->find("GetInCar"); ++steps) {
        auto* cam = eng::Camera::main(*world);
        ASSERT_NE(cam, nullptr);
        Vec3 to = car->transform().position() - gm->CurrentPlayer->transform().position();
        to.y = 0;
        Vec3 fwd = cam->transform().forward(), right = cam->transform().right();
        fwd.y = right.y = 0;
        // With height dropped, the camera's pitch doesn't matter. A car 3 to the right and 4 ahead
        // gives length 5, so the thumb sits 48 px right and 64 px up from the centre.
        Vec2 dir{dot(to, right.normalized()), dot(to, fwd.normalized())};
        float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
        if (len > 0) dir = {dir.x / len * 80, dir.y / len * 80};
        input.touchMove(3, {centre.x + dir.x, centre.y + dir.y});
        frame(0.02f);
    }
    input.touchUp(3, centre);
    frame(0.02f);
    ASSERT_NE(world->find("GetInCar"), nullptr) << "walked to the car";
    EXPECT_GT(steps, 25) << "the car was not parked at the spawn point";
    std::string why;
    ASSERT_TRUE(tap(*world, "GetInCar", 7, &why)) << why;
    run(1, 0.02f);
    ASSERT_FALSE(gm->onFoot()) << "in the car";
    auto* bot = driver();
    ASSERT_NE(bot, nullptr);
    Vec3 start = gm->CurrentPlayer->transform().position();
    bot->cruiseSpeed = 30;
    for (int i = 0; i < 300; ++i) {
        auto& t = gm->CurrentPlayer->transform();
        // The target is set again each frame, 20 ahead of wherever the car now points, so the bot
        // drives roughly straight on for 6 s.
        bot->driveTo(t.position() + t.forward() * 20);
        frame(0.02f);
    }
    EXPECT_GT((gm->CurrentPlayer->transform().position() - start).length(), 15) << "driven away";
}

// Runs both tests once per phone; the phone's name becomes part of the test name, so it must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Phones, TouchPlayTest, ::testing::ValuesIn(kPhones),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
