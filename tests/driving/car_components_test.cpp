/*
 * Tests small car-related components mostly in isolation, by calling them directly or advancing
 * frames and then reading their public state. Objects are created and wired inside world->build(),
 * so references assigned there are in place before the start-up code that uses them. The reset
 * button is the exception that needs a drivable car, and it gets one only after the button already
 * exists.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "game/gameplay/LevelScripts.h"
#include "game/vehicle/CarAttributes.h"
#include "game/vehicle/CarHolders.h"
#include "game/vehicle/FuelFillWork.h"
#include "game/vehicle/PedalButton.h"
#include "game/vehicle/ResetCar.h"
#include "tests/driving/driving_fixture.h"

using namespace eng;

namespace {

using CarComponentsTest = driving_test::DrivingTest;

TEST_F(CarComponentsTest, BrakeLightsFollowTheBrakeControlAndAreOffWhenTheCarAppears) {
    CarAttributes *plain = nullptr, *lit = nullptr;
    GameObject* flare = nullptr;
    PedalButton* brake = nullptr;
    world->build([&] {
        plain = world->createObject("NoFlareCar")->addComponent<CarAttributes>();
        auto* car = world->createObject("Car");
        flare = world->createObject("Flare", car);
        lit = car->addComponent<CarAttributes>();
        // The flare is assigned after addComponent but is already off when build() returns, so it
        // is the start-up at the end of the build that hides it, with no frame needed.
        lit->BrakeFlare = flare;
        brake = world->createObject("Brake")->addComponent<PedalButton>();
    });
    EXPECT_FALSE(flare->activeSelf());
    plain->BrakeOn();  // no flare: nothing to do
    lit->BrakeOn();
    EXPECT_TRUE(flare->activeSelf());
    plain->gameObject().setActive(false);  // the brake control works on the first car found
    brake->BreakUp();
    EXPECT_FALSE(flare->activeSelf());
    brake->BreakDown();
    EXPECT_TRUE(flare->activeSelf());
}

TEST_F(CarComponentsTest, BodiesSwitchBetweenNormalAndDamaged) {
    CarBodiesHolder* h = nullptr;
    world->build([&] {
        auto* car = world->createObject("Car");
        h = car->addComponent<CarBodiesHolder>();
        h->NormalBody = world->createObject("Normal", car);
        h->DamagedBody = world->createObject("Damaged", car);
        // The damaged body starts hidden by hand, so the pair begins in the state that the first
        // switch expects to leave.
        h->DamagedBody->setActive(false);
    });
    frame();
    EXPECT_EQ(CarBodiesHolder::instance, h);
    h->SwitchFromNormalToDamaged();
    EXPECT_FALSE(h->NormalBody->activeSelf());
    EXPECT_TRUE(h->DamagedBody->activeSelf());
    h->SwitchFromDamagedToNormal();
    EXPECT_TRUE(h->NormalBody->activeSelf());
    EXPECT_FALSE(h->DamagedBody->activeSelf());
}

TEST_F(CarComponentsTest, MutingLeavesTheManagersOwnSource) {
    CarAudioSourcesManager* m = nullptr;
    AudioSource *own = nullptr, *engine = nullptr;
    world->build([&] {
        auto* o = world->createObject("Manager");
        own = o->addComponent<AudioSource>();
        m = o->addComponent<CarAudioSourcesManager>();
        engine = world->createObject("Engine")->addComponent<AudioSource>();
    });
    // Capturing starts after the build, so the single "Muting" line counted below comes from the
    // mute call and not from start-up.
    LogCapture log;
    m->MuteUnmuteSounds(true);
    EXPECT_TRUE(engine->mute);
    EXPECT_FALSE(own->mute);
    EXPECT_EQ(log.count("Muting"), 1);
    // Both sources are in the list although only one was muted: the manager's own source is passed
    // over when muting, not when the list is gathered.
    EXPECT_EQ(m->CarAudioSources.size(), 2u);
    m->MuteUnmuteSounds(false);
    EXPECT_FALSE(engine->mute);
}

TEST_F(CarComponentsTest, RefuelBarUnpausesAndFillsInFiveSeconds) {
    FuelFillWork* f = nullptr;
    world->build([&] {
        auto* bar = world->createObject("Refuel");
        f = bar->addComponent<FuelFillWork>();
        f->Filler = bar->addComponent<Image>();
        // Hidden during the build, so that activating it later is what starts the refuel.
        bar->setActive(false);
    });
    // The game is paused when the bar appears. Showing the bar must restore scale 1 at once,
    // before a frame has run.
    world->time().setTimeScale(0);
    f->gameObject().setActive(true);
    EXPECT_FLOAT_EQ(world->time().timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(f->Filler->fillAmount, 0.0f);
    // Half of the five seconds gives a fill of 2.5 / 5 = 0.5; the next 2.6 s bring the total to
    // 5.1 s, just past full.
    run(2.5, 0.02f);
    EXPECT_NEAR(f->Filler->fillAmount, 0.5f, 0.01f);
    run(2.6, 0.02f);
    EXPECT_GE(f->Filler->fillAmount, 1.0f);
    EXPECT_FALSE(f->fill);
    // An odd scale shows that closing the bar sets the scale to 1 rather than leaving it as found,
    // and also empties the filler for the next use.
    world->time().setTimeScale(0.3f);
    f->gameObject().setActive(false);
    EXPECT_FLOAT_EQ(f->Filler->fillAmount, 0.0f);
    EXPECT_FLOAT_EQ(world->time().timeScale(), 1.0f);
}

TEST_F(CarComponentsTest, WheelSpinTurnsAboutItsOwnXAxis) {
    WheelSpin* w = nullptr;
    world->build([&] { w = world->createObject("Wheel")->addComponent<WheelSpin>(); });
    // 20 frames of 0.01 s turn the wheel 40 degrees, which is 2 degrees a frame at this step.
    run(0.2, 0.01f);
    EXPECT_NEAR(w->transform().localEulerAngles().x, 40.0f, 0.5f);
}

TEST(ResetCarRule, VisibleOnlyWhenSlowAfterTheFirstRing) {
    struct {
        float speed;
        bool ringLevel;
        int x;
        // Speed 5 is still accepted and 5.1 is not. The last two rows are standing still, yet are
        // refused for an x of 0 and for a level without rings.
        bool shown;
    } const table[] = {{0, true, 1, true},   {5, true, 2, true},   {5.1f, true, 1, false},
                       {0, true, 0, false},  {0, false, 3, false}};
    for (auto r : table)
        EXPECT_EQ(ResetCar::offered(r.speed, r.ringLevel, r.x), r.shown) << r.speed << " " << r.x;
}

TEST_F(CarComponentsTest, ResetButtonFindsTheCarLaterAndResetsOnClick) {
    ResetCar* reset = nullptr;
    Button* button = nullptr;
    GameObject* visible = nullptr;
    levelonemission* rings = nullptr;
    world->build([&] {
        auto* o = world->createObject("Reset");
        button = o->addComponent<Button>();
        reset = o->addComponent<ResetCar>();
        visible = world->createObject("Face", o);
        rings = world->createObject("Rings")->addComponent<levelonemission>();
    });
    frame();
    EXPECT_EQ(reset->target(), nullptr);
    VehicleController* car = nullptr;
    world->build([&] { car = makeCar(); });
    run(1.5, 0.02f);  // settles; the standing car records its checkpoint
    EXPECT_EQ(reset->target(), &car->gameObject());
    EXPECT_FALSE(visible->activeSelf()) << "no ring passed yet";
    rings->x = 1;
    frame();
    EXPECT_TRUE(visible->activeSelf());
    // Copied before the car is pushed, so later checks compare against the place where it stood.
    Vec3 spot = car->checkpointPosition();
    car->body()->setVelocity({0, 0, 10});  // 36 km/h
    frame(0.02f);
    EXPECT_FALSE(visible->activeSelf()) << "hidden while the car moves faster than 5";
    // Only the child face is hidden; the Button sits on the parent, which stays active, so the
    // click still arrives and ResetCar has to refuse it.
    button->click();
    // At 10 m/s one 0.02 s frame carries the car about 0.2 m, so a distance near zero would mean
    // that the click had reset it.
    EXPECT_GT(distance(car->transform().position(), spot), 0.01f) << "a hidden button does nothing";
    // Stopping the car makes the button available again; the 30 m shift makes the return to the
    // checkpoint unmistakable.
    car->body()->setVelocity({});
    car->transform().setPosition(spot + Vec3{0, 0, 30});
    frame(0.02f);
    ASSERT_TRUE(visible->activeSelf());
    button->click();
    EXPECT_LT(distance(car->transform().position(), spot), 0.5f);
}

TEST_F(CarComponentsTest, RingActivationStaysInRange) {
    levelonemission* m = nullptr;
    GameObject* ring = nullptr;
    world->build([&] {
        m = world->createObject("Rings")->addComponent<levelonemission>();
        ring = world->createObject("Ring0");
        ring->setActive(false);
        m->rings = {ring};
    });
    m->x = 1;
    m->activenextchkpoint();  // beyond the list: nothing
    EXPECT_FALSE(ring->activeSelf());
    m->x = 0;
    m->activenextchkpoint();
    EXPECT_TRUE(ring->activeSelf());
}

}  // namespace
