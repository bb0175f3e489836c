// Car offers, the ramp and the phone's spawns in the real open world, through taps.
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/gameplay/LevelScripts.h"
#include "game/phone/MobileController.h"
#include "game/vehicle/TouchDriveButtons.h"
#include "scenes/driving/OnScreenDriver.h"
#include "tests/openworld/open_world_fixture.h"

namespace openworld_test {
namespace {

// Plays the open world as a user would: a test opens the scene, lets simulated seconds pass, taps
// named buttons, then compares panels, prefs, tagged cars and positions with what it expects. The
// helpers cover the steps that several tests share, namely letting a rewarded video finish,
// getting into the selected parked car, and counting or fetching parked cars by tag. A count taken
// before a tap is compared with one taken after it, so the cars the scene starts with do not
// matter.
class OpenWorldLifeTest : public OpenWorldTest {
  protected:
    // Rewarded videos play to their end by themselves, one second long.
    void watchAds() {
        auto& s = sdk::Services::of(*world).settings();
        s.adAnswer = sdk::Answer::Watch;
        s.adSeconds = 1;
    }
    void getIn() {
        eng::GameObject* parked = gm->PlayersCars[gm->CurrentPlayerCarNum].DummyVehicle.get();
        walkTo(parked->transform().position() + eng::Vec3{2.0f, 0, 0});
        seconds(0.1);
        tap("GetInCar");
        ASSERT_FALSE(gm->onFoot());
        seconds(2.0);
    }
    int parkedCars() { return static_cast<int>(world->findAllWithTag("DemoCar").size()); }
    // Takes the last entry of the tag search, so it relies on a fresh spawn being listed after the
    // older cars. Returns null when nothing carries the tag.
    eng::GameObject* newestParked() {
        auto all = world->findAllWithTag("DemoCar");
        return all.empty() ? nullptr : all.back();
    }
};

TEST_F(OpenWorldLifeTest, OfferedCarArrivesBesideTheWalkerAfterTheVideo) {
    openWorld(false, 1);
    watchAds();
    // The offer is due at about 120 s: at 119 s the panel must still be closed, and two seconds
    // later it must be open.
    seconds(119);
    EXPECT_FALSE(hud->CarOfferPanel->activeSelf());
    seconds(2);
    ASSERT_TRUE(hud->CarOfferPanel->activeSelf());
    EXPECT_EQ(world->time().timeScale(), 1.0f) << "the offer does not stop the game";
    // RandomCar is the index of the offered car, so its button is the one that must be visible and
    // tapped.
    eng::GameObject* offered = hud->OfferPanelCarsButton[static_cast<size_t>(gm->RandomCar)].get();
    ASSERT_TRUE(offered->activeInHierarchy());
    int before = parkedCars();
    tap(offered->name);
    // Three seconds leave room for the one-second video and the spawn that follows it.
    seconds(3);
    EXPECT_FALSE(hud->CarOfferPanel->activeSelf());
    ASSERT_EQ(parkedCars(), before + 1);
    eng::GameObject* car = newestParked();
    EXPECT_LT(distance(car->transform().position(), gm->CurrentPlayer->transform().position()), 12.0f);

    // The new car is entered as any parked car.
    walkTo(car->transform().position() + eng::Vec3{2.0f, 0, 0});
    seconds(0.1);
    tap("GetInCar");
    ASSERT_FALSE(gm->onFoot());
    // Getting in hides the parked object; from then on the player drives gm->CurrentPlayer.
    EXPECT_FALSE(car->activeSelf());
}

TEST_F(OpenWorldLifeTest, DeclinedOfferClosesAndDrivingSkipsOffers) {
    openWorld();
    seconds(121);
    ASSERT_TRUE(hud->CarOfferPanel->activeSelf());
    tap("DeclineOffer");
    EXPECT_FALSE(hud->CarOfferPanel->activeSelf());
    getIn();
    // With the two seconds spent in getIn this makes 122 s since the decline, longer than the wait
    // that brought the first offer.
    seconds(120);
    EXPECT_FALSE(hud->CarOfferPanel->activeSelf());
}

TEST_F(OpenWorldLifeTest, RampPlacedAheadRefillsAndIsJumped) {
    // Written before openWorld so that the scene already finds the value when it starts.
    world->prefs().setInt("cnt", 0);
    openWorld();
    getIn();
    // Taken after getIn, because CurrentPlayer is the walker before that and the car afterwards.
    eng::Transform& car = gm->CurrentPlayer->transform();
    tap("rampBtn");
    ASSERT_TRUE(gm->InstantiatedRamp);
    eng::GameObject* ramp = gm->InstantiatedRamp.get();
    // The ramp belongs 20 m ahead of the car and 1 m below its origin: a car at (0, 1, 0) facing
    // +z gives (0, 0, 20).
    eng::Vec3 expected = car.position() + car.forward() * 20.0f - eng::Vec3{0, 1, 0};
    EXPECT_LT(distance(ramp->transform().position(), expected), 1.5f);
    auto* rampButton = hud->rampBtn->getComponent<eng::Button>();
    EXPECT_FALSE(rampButton->interactable);
    // The refill takes 5 s, so 2.5 s shows half the fill; the next 2.7 s reach 5.2 s, just past
    // full, where the button works again.
    seconds(2.5);
    EXPECT_NEAR(hud->RampFillImage->fillAmount, 0.5f, 0.05f);
    seconds(2.7);
    EXPECT_TRUE(rampButton->interactable);
    EXPECT_FLOAT_EQ(hud->RampFillImage->fillAmount, 1.0f);
    EXPECT_EQ(world->prefs().getInt("RampValue", 0), 1) << "placing never lowers the count";

    // Drive over it: the car leaves the ground.
    auto* buttons = world->findObjectOfType<TouchDriveButtons>(true);
    scenes::driving::OnScreenDriver* bot = nullptr;
    world->build(
        [&] { bot = world->createObject("TouchBot")->addComponent<scenes::driving::OnScreenDriver>(); });
    bot->controls = scenes::driving::controlsOf(*buttons);
    bot->cruiseSpeed = 60;
    eng::Vec3 start = car.position();
    // Tripling the offset puts the goal well behind the ramp, about 60 m out for a ramp at 20 m,
    // so the bot does not stop in front of it.
    eng::Vec3 beyond = start + (ramp->transform().position() - start) * 3.0f;
    bot->driveTo({beyond.x, start.y, beyond.z});
    auto* vehicle = gm->CurrentPlayer->getComponent<eng::VehicleController>();
    float highest = start.y;
    bool airborne = false;
    for (int i = 0; i < 400; ++i) {
        frame(0.02f);
        highest = std::max(highest, car.position().y);
        // Both conditions must hold in the same frame: a car climbing the ramp is high but
        // grounded, and one hopping over a bump is off the ground but low. The loop allows 400
        // frames of 0.02 s, which is 8 s.
        airborne = airborne || (!vehicle->isGrounded() && car.position().y > start.y + 1.0f);
    }
    EXPECT_TRUE(airborne) << "highest " << highest - start.y << " m above the start";

    // The same ramp moves on the next use.
    tap("rampBtn");
    EXPECT_EQ(gm->InstantiatedRamp.get(), ramp);
}

TEST_F(OpenWorldLifeTest, RampVideoRaisesTheCountToTwo) {
    openWorld(false, 1);
    watchAds();
    seconds(1);
    tap("RampAdButton");
    seconds(3);
    // The saved count and the label are checked separately, since one could change without the
    // other.
    EXPECT_EQ(world->prefs().getInt("RampValue", 0), 2);
    EXPECT_EQ(gm->RampBtnText->text, "2");
    EXPECT_FALSE(gm->RewardVideobtn->activeSelf());
}

TEST_F(OpenWorldLifeTest, PhoneAppSpawnsACarAfterTheVideoAtTheSpotOfTheRequest) {
    openWorld(false, 1);
    watchAds();
    seconds(1);
    tap("PhoneButton");
    ASSERT_TRUE(world->find("PhoneFrame"));
    EXPECT_FALSE(world->find("PhoneButton")) << "the phone button hides while the phone is open";
    tap("CarsApp");
    MobileController* phone = MobileController::instance;
    ASSERT_NE(phone, nullptr);
    // Copied by value before the walker moves 30 m, so a car that followed the walker would miss
    // the 1.5 m limit below.
    eng::Vec3 asked = phone->transformToInstantiateProduct->transform().position();
    int before = parkedCars();
    tap("Product2");
    // While the video plays the spawn points stay where they were asked for.
    EXPECT_EQ(phone->transformToInstantiateProduct->transform().parent(), nullptr);
    walkTo(gm->CurrentPlayer->transform().position() + eng::Vec3{30, 0, 0});
    seconds(3);
    ASSERT_EQ(parkedCars(), before + 1);
    eng::GameObject* car = newestParked();
    EXPECT_LT(distance(car->transform().position(), asked), 1.5f);
    // Once the car has spawned, the point hangs under the player's rig again, ready to follow the
    // player to the next request.
    EXPECT_EQ(phone->transformToInstantiateProduct->transform().parent(), &phone->realPlayer->transform());
    EXPECT_FALSE(world->find("PhoneFrame")) << "the phone closes";
    EXPECT_TRUE(world->find("PhoneButton"));
}

TEST_F(OpenWorldLifeTest, DialledCodeSpawnsAtOnceAndAWrongCodeShowsTheError) {
    openWorld();
    seconds(1);
    // Runs a whole call from the closed phone: "202#" taps Key2, Key0, Key2 and KeyHash, then the
    // call button.
    auto dial = [&](const std::string& keys) {
        tap("PhoneButton");
        tap("DialApp");
        for (char c : keys) tap(c == '*' ? "KeyStar" : c == '#' ? "KeyHash" : std::string("Key") + c);
        tap("makeCallBtn");
    };
    tap("PhoneButton");
    tap("DialApp");
    for (const char* k : {"Key1", "Key0", "Key8"}) tap(k);
    tap("ClearNumber");
    tap("ClearNumber");
    tap("ClearNumber");
    tap("ClearNumber");  // on an empty number: nothing
    EXPECT_EQ(MobileController::instance->inputField->text(), "");
    // The phone must be closed here, because dial starts with PhoneButton, which is hidden while
    // the phone is open.
    tap("PhoneClose");

    int before = static_cast<int>(world->findAllWithTag("DemoCar").size());
    dial("202#");
    seconds(4.2);
    EXPECT_TRUE(world->find("congratScreen"));
    EXPECT_EQ(static_cast<int>(world->findAllWithTag("DemoCar").size()), before + 1);
    tap("OK");
    seconds(1.1);

    // The delivered car now stands in front of the player: a call only asks to move.
    dial("999#");
    EXPECT_TRUE(world->find("ChangePostion"));
    EXPECT_FALSE(MobileController::instance->processingScreen->activeInHierarchy());
    // Moves the blocking car far away, so the second tap on the call button gets through to the
    // answer without the code being typed again.
    world->findAllWithTag("DemoCar").back()->transform().setPosition({500, 0, 500});
    tap("OK");
    tap("makeCallBtn");
    seconds(4.2);
    EXPECT_TRUE(world->find("errorScreen"));
    seconds(1.1);
    EXPECT_FALSE(world->find("PhoneFrame"));
}

}  // namespace
}  // namespace openworld_test
