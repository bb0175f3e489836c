/*
 * Tests the nitro controller on a small hand-built HUD, calling its methods directly instead of
 * sending touches. It has two ways to boost: a stored charge, counted in the "nitro" preference
 * and used by press and release, and a meter that must be full before Boost() starts. Both hold
 * the gas pedal down, so the pedal's pressing flag is the sign of a running boost. The fixture
 * wires the HUD, camera, ad service and driven car, then runs one frame before the test body
 * begins.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/services/NoAdsHandler.h"
#include "game/garage/CarParts.h"
#include "game/vehicle/nosController.h"
#include "tests/driving/driving_fixture.h"

using namespace eng;

namespace {

// An ad service whose rewarded video is always watched to the end (or never available).
class WatchedAds : public NoAdsHandler {
public:
    bool available = true;
    bool RAD_CanShowAd() override { return available; }
    bool IRAD_CanShowAd() override { return available; }
    // The reward is granted before the call returns, so a test can read the new charge count
    // without running frames.
    void RAD_ShowAd(RewardAfterAd reward) override {
        if (reward) reward();
    }
    void ShowRewardedInterstitiaiAd(RewardAfterAd reward) override {
        if (reward) reward();
    }
};

class NitroTest : public driving_test::DrivingTest {
protected:
    void SetUp() override {
        DrivingTest::SetUp();
        // Must come before the first frame, since it switches off the gameplay controllers' own
        // start-up.
        game = gameplay();
        world->build([&] {
            auto* hud = world->createObject("HUD");
            n = hud->addComponent<nosController>();
            gas = world->createObject("Gas", hud)->addComponent<PedalButton>();
            auto* nosObj = world->createObject("Nos", hud);
            nosButton = nosObj->addComponent<Button>();
            // One object carries both a Button and a PedalButton. The controller treats them
            // separately: after a refill the button works again while the pedal stays disabled.
            nosPedal = nosObj->addComponent<PedalButton>();
            n->gasBtn = gas;
            n->nosBtn = nosPedal;
            n->nos = nosButton;
            n->NosFiller = world->createObject("Meter", hud)->addComponent<Image>();
            n->WindEffect = world->createObject("Wind", hud);
            n->boostAdbtn = world->createObject("AdButton", hud);
            auto* camObj = world->createObject("Camera");
            camObj->tag = "MainCamera";
            cam = camObj->addComponent<Camera>();
            camObj->tag = "Untagged";  // found through the gameplay controller, not as main camera
            game.gm->cam = camObj;
            ads = world->createObject("AdsManager")->addComponent<WatchedAds>();
            flame = world->createObject("Flame");
            flame->setActive(false);
        });
        auto* car = world->createObject("DrivenCar");
        // The flame is reached through the current player's CarParts, so the car has to be set as
        // CurrentPlayer for a boost to light it.
        car->addComponent<CarParts>()->Exauts = {flame};
        game.gm->CurrentPlayer = car;
        frame();
    }
    Gameplay game;
    nosController* n = nullptr;
    PedalButton* gas = nullptr;
    PedalButton* nosPedal = nullptr;
    Button* nosButton = nullptr;
    GameObject* flame = nullptr;
    Camera* cam = nullptr;
    WatchedAds* ads = nullptr;
};

TEST_F(NitroTest, ChargesStartAtOneAndAPressAndReleaseSpendsIt) {
    // The fallback of -1 tells a stored count from a missing one: the first charge is really
    // written to the preferences.
    EXPECT_EQ(world->prefs().getInt("nitro", -1), 1);
    n->nosPressed();
    EXPECT_TRUE(gas->pressing);
    // No frame passes between press and release, yet a whole charge is spent, however short the
    // press.
    n->nosReleased();
    EXPECT_FALSE(gas->pressing);
    EXPECT_EQ(n->charges(), 0);
    // Without charges the control does nothing and the count stays at 0.
    n->nosPressed();
    EXPECT_FALSE(gas->pressing);
    n->nosReleased();
    EXPECT_EQ(n->charges(), 0);
}

TEST_F(NitroTest, AHeldChargeBoostsFiveSecondsAndIsSpentOnce) {
    // Written straight to the preferences after start-up; the controller picks the new count up
    // from there.
    world->prefs().setInt("nitro", 2);
    n->nosPressed();
    EXPECT_TRUE(n->chargeRunning());
    // 4.9 s is just short of the five-second boost and the next 0.2 s carries it to 5.1 s. The
    // finger is still down then, but the second charge must not start.
    run(4.9, 0.02f);
    EXPECT_TRUE(gas->pressing);
    run(0.2, 0.02f);
    EXPECT_FALSE(n->chargeRunning()) << "one charge is one boost";
    EXPECT_FALSE(gas->pressing);
    EXPECT_EQ(n->charges(), 1);
    n->nosReleased();  // the finger lifts later
    EXPECT_EQ(n->charges(), 1);
}

// Watching the video adds two charges (0 to 2, 3 to 5), while NitroAdd sets the count to two
// whatever it was (5 to 2). The rows share one controller, so the checks after the loop see the
// state left by all four.
TEST_F(NitroTest, RewardsAddOrSetCharges) {
    enum Op { Watch, Add, AfterAd };
    struct {
        int before;
        Op op;
        int after;
    } const table[] = {{0, Watch, 2}, {3, Watch, 5}, {5, Add, 2}, {0, AfterAd, 2}};
    for (auto row : table) {
        world->prefs().setInt("nitro", row.before);
        if (row.op == Watch) n->BoostAd();
        if (row.op == Add) n->NitroAdd();
        if (row.op == AfterAd) n->NitroAfterAd();
        EXPECT_EQ(n->charges(), row.after) << row.before;
    }
    EXPECT_FALSE(n->boostAdbtn->activeSelf());
    EXPECT_EQ(n->nosTextValue, 5);

    world->prefs().setInt("nitro", 1);
    ads->available = false;
    n->BoostAd();
    EXPECT_EQ(n->charges(), 1) << "no ad, no charges";
}

TEST_F(NitroTest, MeterNotQuiteFullDoesNotBoost) {
    // Objects are created active, so the wind is hidden by hand; otherwise the check below could
    // not tell whether Boost() showed it.
    n->WindEffect->setActive(false);
    // Just under full, to show that the meter must be completely full. OneShot stays true, as it
    // is whenever a boost may start.
    n->NosFiller->fillAmount = 0.99f;
    n->Boost();
    EXPECT_TRUE(n->OneShot);
    EXPECT_FALSE(gas->pressing);
    EXPECT_FALSE(n->WindEffect->activeSelf());
    EXPECT_FALSE(flame->activeSelf());
    EXPECT_TRUE(game.getOutOfCar->gameObject().activeSelf());
}

TEST_F(NitroTest, BoostDrainsForFiveSecondsThenRefillsForFive) {
    n->WindEffect->setActive(false);
    // Has to exist before Boost(), as it counts the line logged by that call.
    LogCapture log;
    cam->fieldOfView = 60;
    n->Boost();
    EXPECT_EQ(log.count("working1"), 1);
    EXPECT_TRUE(gas->pressing);
    EXPECT_TRUE(nosPedal->NosRuning);
    EXPECT_FALSE(nosPedal->enabled());
    EXPECT_FALSE(nosPedal->pressing) << "disabling the control lets go of it";
    EXPECT_FALSE(nosButton->interactable);
    EXPECT_TRUE(flame->activeSelf());
    EXPECT_TRUE(n->WindEffect->activeSelf());
    EXPECT_FALSE(game.getOutOfCar->gameObject().activeSelf());

    run(2.5, 0.02f);
    EXPECT_NEAR(n->meter(), 0.5f, 0.02f);
    // Halfway through the boost the view has covered over 25 of the 30 degrees from 60 to 90. A
    // steady widening over five seconds would be at only 75.
    EXPECT_GT(cam->fieldOfView, 85.0f) << "the view widens toward 90";
    EXPECT_TRUE(gas->pressing);

    // 5.1 s in all: the drain has ended and the refill has run for 0.1 s, which puts the meter
    // near 0.02.
    run(2.6, 0.02f);
    EXPECT_FALSE(gas->pressing);
    EXPECT_FALSE(nosPedal->NosRuning);
    EXPECT_FALSE(flame->activeSelf());
    EXPECT_FALSE(n->WindEffect->activeSelf());
    EXPECT_FALSE(n->OneShot);
    EXPECT_LT(n->meter(), 0.05f);
    // Getting out stays blocked through the refill too, and comes back only with the full meter.
    EXPECT_FALSE(game.getOutOfCar->gameObject().activeSelf());
    run(1.9, 0.02f);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 60.0f) << "within 2 s the view is back to where the boost began";

    // A pause holds the refill.
    float held = n->meter();
    // Three seconds of refill would add 0.6 to the meter, so an unchanged reading shows that it
    // follows the scaled clock.
    world->time().setTimeScale(0);
    run(3, 0.02f);
    EXPECT_FLOAT_EQ(n->meter(), held);
    world->time().setTimeScale(1);

    n->Boost();  // not full: nothing starts
    EXPECT_FALSE(gas->pressing);

    // The meter stands near 0.4 after two seconds of refill, so about three more fill it; 5.1 s
    // leaves room to spare.
    run(5.1, 0.02f);
    EXPECT_FLOAT_EQ(n->meter(), 1.0f);
    EXPECT_TRUE(n->OneShot);
    EXPECT_TRUE(nosButton->interactable);
    EXPECT_FALSE(nosPedal->enabled()) << "only the button comes back";
    EXPECT_TRUE(game.getOutOfCar->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(cam->fieldOfView, 60.0f);
}

}  // namespace
