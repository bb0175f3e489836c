// Nitro on real physics in the gameplay scene: fingers on the HUD's pedals through the input
// system, the chosen car on a long straight street, the time from rest to 100 km/h measured.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/sdk/services.h"
#include "engine/traffic/traffic.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/core/DataHolder.h"
#include "game/gameplay/GameManager.h"
#include "game/vehicle/TouchDriveButtons.h"
#include "game/vehicle/nosController.h"
#include "scenes/driving/DrivingControls.h"
#include "scenes/scene_list.h"
#include "tests/support/fixture.h"

using eng::Vec2;
using eng::Vec3;

namespace {

constexpr Vec2 kScreen{1920, 1080};

class NitroDriveTest : public testing_support::WorldTest {
  protected:
    // The open world with the chosen car driven, standing at the south end of a straight
    // street; `cnt` is the HUD's control choice (0 wheel, 1 arrows).
    void start(int cnt) {
        makeWorld();
        scenes::registerAll(*world);
        world->prefs().setInt("cnt", cnt);
        auto& ads = sdk::Services::of(*world).settings();
        ads.consentFormAvailable = false;
        ads.adAnswer = sdk::Answer::Watch;  // a rewarded video is watched to the end
        ads.adSeconds = 1;
        world->instantiate("DataSaver");
        DataHolder::Instance->GData.TutorialCompleted = true;  // a returning player: no first-visit tutorial
        DataHolder::Instance->CurrentModeType = ModeTypes::OpenWorld;
        input = &eng::Input::ensure(*world);
        input->setScreenSize(kScreen);
        world->loadSceneNow(world->scenes().indexOf("GamePlay"));
        run(0.3, 0.02f);
        for (auto* c : std::vector<eng::TrafficCar*>(eng::TrafficSystem::of(*world).cars()))
            world->destroy(&c->gameObject());  // a clear street for the stopwatch
        GameManager::Instance->GetInCar();
        car = GameManager::Instance->CurrentPlayer->getComponent<eng::VehicleController>();
        car->transform().setPositionAndRotation({-120, 0.6f, -190}, eng::Quat::identity());
        run(5, 0.02f);  // the interstitial of getting in plays out; the car settles
        controls = scenes::driving::controlsOf(*world->findObjectOfType<TouchDriveButtons>());
    }
    Vec2 at(eng::Component* control) {
        return scenes::driving::screenPointOf(control->gameObject(), kScreen);
    }
    // Seconds from rest to 100 km/h with the gas held; `extra` runs once the gas is down.
    float zeroToHundred(const std::function<void()>& extra = {}) {
        input->touchDown(1, at(controls.gas));
        frame(0.02f);
        if (extra) extra();
        float t = 0.02f;
        while (car->speed() < 100 && t < 20) {
            frame(0.02f);
            t += 0.02f;
        }
        input->touchUp(1, at(controls.gas));
        return t;
    }
    void tap(int finger, eng::Component* control) {
        input->touchDown(finger, at(control));
        frame(0.02f);
        input->touchUp(finger, at(control));
        frame(0.02f);
    }

    eng::Input* input = nullptr;
    eng::VehicleController* car = nullptr;
    scenes::driving::DrivingControls controls;
};

TEST_F(NitroDriveTest, TheNosButtonShortensZeroToHundredAndTheChargeControlNeedsACharge) {
    start(1);  // arrows: the NOS button beside the meter
    float plain = zeroToHundred();
    start(1);
    ASSERT_TRUE(controls.nos->gameObject().activeInHierarchy());
    float boosted = zeroToHundred([&] { tap(2, controls.nos); });
    std::printf("0-100 km/h: %.2f s on gas, %.2f s with NOS\n", plain, boosted);
    EXPECT_LT(plain, 20);
    EXPECT_LT(boosted, plain * 0.8f);

    // The wheel layout's N+ with no stored charge: held all the way, it changes nothing.
    start(0);
    world->prefs().setInt("nitro", 0);
    ASSERT_TRUE(controls.nosWheel->gameObject().activeInHierarchy());
    float noCharge = zeroToHundred([&] { input->touchDown(3, at(controls.nosWheel)); });
    EXPECT_NEAR(noCharge, plain, 0.05f);
    EXPECT_EQ(world->prefs().getInt("nitro", -1), 0);

    // With a charge it boosts while held and spends the charge on release.
    start(0);
    world->prefs().setInt("nitro", 1);
    float charged = zeroToHundred([&] { input->touchDown(3, at(controls.nosWheel)); });
    input->touchUp(3, at(controls.nosWheel));
    frame(0.02f);
    EXPECT_LT(charged, plain * 0.8f);
    EXPECT_EQ(world->prefs().getInt("nitro", -1), 0);

    // The rewarded video above the charge control earns charges.
    ASSERT_TRUE(controls.nitroAd->gameObject().activeInHierarchy());
    tap(4, controls.nitroAd);
    run(4, 0.02f);  // the ad plays to its reward
    EXPECT_EQ(world->prefs().getInt("nitro", 0), 2);
}

}  // namespace
