// The incoming call of the open world and its mission, played through the screen in the real
// gameplay scene: a bot taps the call panel and drives with the on-screen pedals and wheel.
#include <cstdio>

#include "engine/core/assets.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/gameplay/MissionManager.h"
#include "game/vehicle/TouchDriveButtons.h"
#include "scenes/driving/OnScreenDriver.h"
#include "tests/openworld/open_world_fixture.h"
#include "tests/openworld/route_follower.h"

namespace openworld_test {
namespace {

class PhoneCallTest : public OpenWorldTest {
  protected:
    void getIn() {
        eng::GameObject* parked = gm->PlayersCars[gm->CurrentPlayerCarNum].DummyVehicle.get();
        gm->CurrentPlayer->transform().setPosition(parked->transform().position() + eng::Vec3{2.0f, 0, 0});
        seconds(0.1);
        tap("GetInCar");
        ASSERT_FALSE(gm->onFoot());
        seconds(2.0);  // the interstitial's loading overlay
    }
    // Runs until the call panel shows; false when it does not within `limit` seconds.
    bool waitForCall(double limit) {
        for (double t = 0; t < limit; t += 0.02) {
            frame(0.02f);
            if (hud->mobilePanel->activeSelf()) return true;
        }
        return false;
    }
    eng::Rigidbody* carBody() { return gm->CurrentPlayer->getComponent<eng::Rigidbody>(); }
};

TEST_F(PhoneCallTest, CallPausesTheDriveAndDeclineReleasesIt) {
    world->prefs().setInt("cnt", 0);
    openWorld();
    getIn();
    ASSERT_TRUE(waitForCall(91));
    EXPECT_EQ(world->time().timeScale(), 0.0f);
    EXPECT_TRUE(carBody()->isKinematic());
    // Scaled timers stand still while the call waits: no second call, no offer.
    double scaledAtCall = world->time().time();
    seconds(5);
    EXPECT_NEAR(world->time().time(), scaledAtCall, 1e-6);
    tap("DeclineCall");
    EXPECT_FALSE(hud->mobilePanel->activeSelf());
    EXPECT_EQ(world->time().gameTimeScale(), 1.0f);
    EXPECT_FALSE(carBody()->isKinematic());
    // Declining asks for an interstitial: the game waits behind its overlay, then drives on.
    EXPECT_TRUE(world->time().held());
    seconds(2);
    EXPECT_EQ(world->time().timeScale(), 1.0f);
    EXPECT_FALSE(waitForCall(85)) << "the next call comes 90 s after the first";
    EXPECT_TRUE(waitForCall(10));
}

TEST_F(PhoneCallTest, CallWhileWalkingIsSkipped) {
    openWorld();
    EXPECT_FALSE(waitForCall(95));
    EXPECT_EQ(world->time().timeScale(), 1.0f);
}

TEST_F(PhoneCallTest, BotWinsAPhoneCallMissionAndContinuesRoaming) {
    world->prefs().setInt("cnt", 0);
    openWorld();
    auto levels = eng::assets::loadJson(*world, "gameplay/levels.json");
    ASSERT_TRUE(levels);
    getIn();
    ASSERT_TRUE(waitForCall(91));
    tap("AcceptCall");

    // A real checkpoint level, never the empty first entry of the list.
    int n = gm->num;
    ASSERT_GE(n, 1);
    ASSERT_LE(n, 10);
    EXPECT_EQ(DataHolder::Instance->CurrentModeType, ModeTypes::CheckPoint);
    EXPECT_EQ(world->time().gameTimeScale(), 1.0f);
    EXPECT_TRUE(hud->GameGoing);
    EXPECT_FALSE(gm->AllDummyCars->activeSelf());
    EXPECT_FALSE(hud->GetOutOfCar->gameObject().activeSelf());
    runGame(0.8, 0.02f);  // the accepted mission's interstitial overlay holds the clock first
    EXPECT_FALSE(carBody()->isKinematic());
    EXPECT_FALSE(hud->LoadingPanel->activeSelf());

    auto* buttons = world->findObjectOfType<TouchDriveButtons>(true);
    ASSERT_NE(buttons, nullptr);
    scenes::driving::OnScreenDriver* bot = nullptr;
    world->build(
        [&] { bot = world->createObject("TouchBot")->addComponent<scenes::driving::OnScreenDriver>(); });
    bot->controls = scenes::driving::controlsOf(*buttons);
    bot->fullLockAngle = 25;
    std::vector<eng::Vec3> route;
    for (auto& p : (*levels)["checkpointLevels"][static_cast<size_t>(n)].at("route"))
        route.push_back({p[0].get<float>(), 0, p[1].get<float>()});
    RouteFollower follower(route);
    double started = world->time().time();
    while (world->time().time() - started < 200 && !hud->CompletePanel->activeSelf() &&
           !hud->FailPanel->activeSelf()) {
        follower.steer(*bot, gm->CurrentPlayer->transform());
        frame(0.02f);
    }
    ASSERT_TRUE(hud->CompletePanel->activeSelf()) << "phone mission " << n << " not won";
    std::printf("phone-call mission on level %d won in %.1f s\n", n, world->time().time() - started);
    bot->gameObject().setActive(false);

    auto* car = gm->CurrentPlayer->getComponent<eng::VehicleController>();
    car->fuelTank = 1;
    // The first won level asks for a rating; the player answers with three stars.
    if (world->find("RatingPanel")) {
        tap("Star3");
        seconds(1.0);
    }
    tap("ContinueButton");
    EXPECT_FALSE(hud->CompletePanel->activeSelf());
    EXPECT_TRUE(gm->CurrentPlayer->activeSelf());
    EXPECT_TRUE(gm->AllDummyCars->activeSelf());
    EXPECT_FLOAT_EQ(car->fuelTank, car->fuelTankCapacity);
    EXPECT_FLOAT_EQ(hud->HealthFiller->fillAmount, 1.0f);
    EXPECT_FLOAT_EQ(hud->TotalTime, 180.0f);
    EXPECT_FALSE(
        MissionManager::Instance->CheckPointLevels[static_cast<size_t>(n)].MainLevelObj->activeSelf());
    EXPECT_TRUE(hud->GetOutOfCar->gameObject().activeSelf());
    EXPECT_TRUE(hud->LoadingPanel->activeSelf());
    runGame(4.2, 0.02f);
    EXPECT_FALSE(hud->LoadingPanel->activeSelf()) << "the loading panel covers the first 4 s";
    EXPECT_TRUE(waitForCall(91)) << "calls come again after continuing";
}

}  // namespace
}  // namespace openworld_test
