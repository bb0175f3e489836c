/*
 * Tests the on-screen driving controls at two levels: a table feeds readings straight into the
 * function that sums them, and live tests put simulated fingers on a small HUD beside a real car.
 * In the live tests a press changes a control's input over simulated frames, TouchDriveButtons
 * gathers those inputs, and the result is read back from car->input. Settings and preferences are
 * the shared state: tests set them before running a frame, or check them after calling a button
 * handler. Most effects show only after a frame has run, so the frame calls between an action and
 * its check matter.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/input.h"
#include "game/vehicle/PedalButton.h"
#include "game/vehicle/TouchDriveButtons.h"
#include "tests/driving/driving_fixture.h"

using namespace eng;

namespace {

// One row of the table: the readings fed in and the three results expected. The name is printed
// with a failing check, since all rows share the same three lines of code.
struct CombineCase {
    const char* name;
    DriveReadings in;
    float throttle, steering, boost;
};

TEST(TouchDriveCombine, InputTable) {
    // Starts from default readings so that a row sets only the fields it is about. The parameter
    // is generic because every row passes a lambda of its own type.
    auto R = [](auto fill) {
        DriveReadings r;
        fill(r);
        return r;
    };
    // Half nitro gives 1.25, which is half of the 2.5 cap and not the midpoint between 1.0 and
    // 2.5; with nothing held the result stays at 1.0 and does not fall to 0.
    const CombineCase cases[] = {
        {"both throttles are not clamped", R([](auto& r) { r.gas = 1, r.gradualGas = 1; }), 2.0f, 0, 1.0f},
        {"no nitro held boosts 1.0", R([](auto&) {}), 0, 0, 1.0f},
        {"half nitro", R([](auto& r) { r.nos = 0.5f; }), 0, 0, 1.25f},
        {"both nitro controls cap at 2.5", R([](auto& r) { r.nos = 1, r.nosSteeringWheel = 1; }), 0, 0, 2.5f},
        {"left and right cancel", R([](auto& r) { r.left = 1, r.right = 1; }), 0, 0.0f, 1.0f},
        {"left alone", R([](auto& r) { r.left = 1; }), 0, -1.0f, 1.0f},
        {"every steering source adds up", R([](auto& r) {
             // 1 + 0.5 + 0.75 + 1 = 3.25, so the sum must leave here without being limited to the
             // range -1 to 1.
             r.right = 1, r.steeringWheel = 0.5f, r.gyro = 0.75f, r.joystick = 1;
         }),
         0, 3.25f, 1.0f},
    };
    for (const auto& c : cases) {
        auto out = TouchDriveButtons::combine(c.in);
        EXPECT_FLOAT_EQ(out.throttle, c.throttle) << c.name;
        EXPECT_FLOAT_EQ(out.steering, c.steering) << c.name;
        EXPECT_FLOAT_EQ(out.boost, c.boost) << c.name;
    }
}

class TouchDriveTest : public driving_test::DrivingTest {
protected:
    // The new object is parented to hud, so hud must be set first. The world owns what is
    // returned.
    PedalButton* pedal(const char* name, bool withButton = true) {
        auto* o = world->createObject(name, hud);
        if (withButton) o->addComponent<Button>();
        return o->addComponent<PedalButton>();
    }
    void buildHud() {
        // Creation events wait until the build callback has ended, so every field below is wired
        // before TouchDriveButtons gets its first event.
        world->build([&] {
            hud = world->createObject("HUD");
            tdb = hud->addComponent<TouchDriveButtons>();
            tdb->gasButton = pedal("Gas");
            tdb->gradualGasButton = pedal("GradualGas");
            tdb->brakeButton = pedal("Brake");
            tdb->leftButton = pedal("Left");
            tdb->rightButton = pedal("Right");
            tdb->handbrakeButton = pedal("Handbrake");
            tdb->NOSButton = pedal("Nos");
            tdb->NOSButtonSteeringWheel = pedal("NosWheel");
            tdb->steeringWheel = world->createObject("Wheel", hud)->addComponent<TouchSteeringWheel>();
            tdb->joystick = world->createObject("Joystick", hud)->addComponent<TouchJoystick>();
            tdb->gearButton = world->createObject("Gear", hud);
            tdb->PostnForSteering = world->createObject("BrakeSpot", hud);
            // A position that no other control is given, so a later test can tell that the brake
            // pedal was really moved to this spot.
            tdb->PostnForSteering->transform().setPosition({7, 0, 0});
        });
    }
    void SetUp() override {
        DrivingTest::SetUp();
        buildHud();
        // The car comes in a second build, after the HUD has been created, so the buttons have to
        // find it later and cannot rely on it being there at their own creation.
        world->build([&] { car = makeCar(); });
    }
    // The pointer id tells fingers apart. A release must carry the id of its press, and tests with
    // several fingers down need a different id for each.
    static void press(PedalButton* b, int pointer = 0) { b->onPointerDown({pointer}); }
    static void release(PedalButton* b, int pointer = 0) { b->onPointerUp({pointer}); }

    // These point into the current world. A test that calls makeWorld has to build the HUD and car
    // again before using them.
    GameObject* hud = nullptr;
    VehicleController* car = nullptr;
    TouchDriveButtons* tdb = nullptr;
};

TEST_F(TouchDriveTest, PedalRampsWithSensitivityAndGravityAndClamps) {
    settings().uiButtonSensitivity = 2;
    settings().uiButtonGravity = 4;
    auto* gas = tdb->gasButton.get();
    press(gas);
    run(0.25, 0.01f);
    // Sensitivity 2 per second for 0.25 s gives 0.5. One 0.01 s frame is worth 0.02, so the
    // tolerance allows for a single frame more or less.
    EXPECT_NEAR(gas->input, 0.5f, 0.03f);
    run(1.0, 0.01f);
    // After 1.25 s the unlimited ramp would stand at 2.5; the pedal has to stop at exactly 1.
    EXPECT_FLOAT_EQ(gas->input, 1.0f);
    release(gas);
    run(0.1, 0.01f);
    // Gravity 4 per second for 0.1 s takes 0.4 off the full 1.0. A frame is now worth 0.04, hence
    // the wider tolerance.
    EXPECT_NEAR(gas->input, 0.6f, 0.05f);
    run(1.0, 0.01f);
    EXPECT_FLOAT_EQ(gas->input, 0.0f);
}

TEST_F(TouchDriveTest, NonInteractableControlDropsToZeroInTheSameFrameUnderAFinger) {
    auto* gas = tdb->gasButton.get();
    press(gas);
    run(1.0);
    ASSERT_FLOAT_EQ(car->input.throttle, 1.0f);
    // No release is sent, so the finger still counts as down. The pedal must drop to zero before
    // the car's input is written in the coming frame, or the car would keep its throttle for one
    // frame more.
    gas->button()->interactable = false;
    frame();
    EXPECT_FLOAT_EQ(gas->input, 0.0f);
    EXPECT_FALSE(gas->pressing);
    EXPECT_FLOAT_EQ(car->input.throttle, 0.0f);
}

TEST_F(TouchDriveTest, SliderControlFollowsItsSliderAndDisablingReleases) {
    PedalButton* p = nullptr;
    Slider* s = nullptr;
    world->build([&] {
        auto* o = world->createObject("SliderPedal", hud);
        s = o->addComponent<Slider>();
        p = o->addComponent<PedalButton>();
    });
    s->setValue(0.4f);
    press(p);
    frame();
    // With a slider on the object the value is taken over directly: one frame is enough to reach
    // 0.4, with no ramp.
    EXPECT_FLOAT_EQ(p->input, 0.4f);
    release(p);
    frame();
    EXPECT_FLOAT_EQ(p->input, 0.0f);
    // Releasing also moves the slider itself back, otherwise the next press would start from the
    // old 0.4.
    EXPECT_FLOAT_EQ(s->value(), 0.0f);
    press(p);
    s->setValue(1);
    frame();
    // Disabling has to clear the input at once. No frame runs before the checks, and a disabled
    // component gets no further updates in which to do it.
    p->setEnabled(false);
    EXPECT_FLOAT_EQ(p->input, 0.0f);
    EXPECT_FALSE(p->pressing);
}

TEST_F(TouchDriveTest, BothThrottlesAndTheWheelReachTheCarAndItMoves) {
    setKind(MobileController::SteeringWheel);
    // Three fingers with ids 1, 2 and 3 are down together, so each control must follow only its
    // own pointer.
    press(tdb->gasButton.get(), 1);
    press(tdb->gradualGasButton.get(), 2);
    auto* wheel = tdb->steeringWheel.get();
    wheel->onPointerDown({3, {500, 200}});
    // Dragging sideways by half of dragRange turns the wheel halfway, which gives the steering of
    // 0.5 expected below.
    wheel->onDrag({3, {500 + wheel->dragRange * 0.5f, 200}});
    run(1.0);
    // Both pedals have ramped to 1 and their sum reaches the car as 2, the same unclamped result
    // as in the table test.
    EXPECT_FLOAT_EQ(car->input.throttle, 2.0f);
    EXPECT_FLOAT_EQ(car->input.steering, 0.5f);
    EXPECT_FLOAT_EQ(car->input.boost, 1.0f);
    EXPECT_FLOAT_EQ(car->input.brake, 0.0f);
    EXPECT_GT(car->speed(), 5.0f) << "the real car drives off";
    // Letting go of the wheel leaves the pedals held; the wheel springs back.
    wheel->onPointerUp({3});
    run(1.0);
    EXPECT_FLOAT_EQ(car->input.steering, 0.0f);
    EXPECT_FLOAT_EQ(car->input.throttle, 2.0f);
}

TEST_F(TouchDriveTest, ControlsShownPerModeAndNitroFollowsTheCarOneFrameLate) {
    setKind(MobileController::TouchScreen);
    car->useNitro = true;
    frame();
    EXPECT_TRUE(tdb->leftButton->gameObject().activeSelf());
    EXPECT_TRUE(tdb->rightButton->gameObject().activeSelf());
    EXPECT_FALSE(tdb->steeringWheel->gameObject().activeSelf());
    EXPECT_FALSE(tdb->joystick->gameObject().activeSelf());
    EXPECT_FALSE(tdb->NOSButton->gameObject().activeSelf()) << "canUseNos is refreshed after the layout";
    // In arrow mode the brake pedal is moved to the place held by PostnForSteering.
    EXPECT_EQ(tdb->brakeButton->transform().position(), (Vec3{7, 0, 0}));
    frame();
    EXPECT_TRUE(tdb->NOSButton->gameObject().activeSelf());

    setKind(MobileController::SteeringWheel);
    frame();
    EXPECT_TRUE(tdb->steeringWheel->gameObject().activeSelf());
    EXPECT_FALSE(tdb->leftButton->gameObject().activeSelf());
    // Wheel mode has its own nitro button. It shows after a single frame because the car's nitro
    // state was already picked up in the frames before.
    EXPECT_TRUE(tdb->NOSButtonSteeringWheel->gameObject().activeSelf());

    setKind(MobileController::Gyro);
    Input::ensure(*world).sensorAcceleration({0.4f, 0, -0.9f});
    settings().tiltSensitivity = 2;
    frame();
    EXPECT_FALSE(tdb->steeringWheel->gameObject().activeSelf());
    // Sideways acceleration 0.4 times tilt sensitivity 2 gives 0.8, and the car receives it in the
    // same frame.
    EXPECT_FLOAT_EQ(tdb->gyroInput, 0.8f);
    EXPECT_FLOAT_EQ(car->input.steering, 0.8f);
}

TEST_F(TouchDriveTest, NothingIsWrittenWithoutAControllableVehicle) {
    // The finger stays down for the whole test, so a zero throttle can only come from the vehicle
    // checks and not from an idle pedal.
    press(tdb->gasButton.get());
    car->externalController = true;
    run(0.5);
    EXPECT_FLOAT_EQ(car->input.throttle, 0.0f);
    // The first block is lifted before the second is set, so each flag is shown to stop the
    // writing by itself.
    car->externalController = false;
    car->canControl = false;
    run(0.5);
    EXPECT_FLOAT_EQ(car->input.throttle, 0.0f);
    car->canControl = true;
    frame();
    EXPECT_GT(car->input.throttle, 0.0f);
    car->gameObject().setActive(false);  // on foot: no active vehicle, nothing breaks
    frame();
}

TEST_F(TouchDriveTest, NonMobileControllerHidesControlsAndWritesNothing) {
    // The world from SetUp was built for touch control. A new one is needed so that the keyboard
    // setting is in place before the buttons are created.
    makeWorld();
    settings().controllerType = ControllerType::Keyboard;
    buildHud();
    world->build([&] { car = makeCar(); });
    press(tdb->gasButton.get());
    run(0.5);
    for (auto* o : {&tdb->gasButton->gameObject(), &tdb->leftButton->gameObject(),
                    &tdb->steeringWheel->gameObject(), tdb->gearButton.get(), &tdb->NOSButton->gameObject()})
        EXPECT_FALSE(o->activeSelf()) << o->name;
    // The component switches itself off, so the held gas pedal never reaches the car.
    EXPECT_FALSE(tdb->enabled());
    EXPECT_FLOAT_EQ(car->input.throttle, 0.0f);
}

TEST_F(TouchDriveTest, CntUsesTheDrivingButtonsOwnMapping) {
    struct {
        int id;
        MobileController kind;
    } const table[] = {
        {0, MobileController::TouchScreen}, {1, MobileController::SteeringWheel}, {2, MobileController::Gyro}};
    for (auto row : table) {
        tdb->SetContolles(row.id);
        EXPECT_EQ(settings().mobileController, row.kind) << row.id;
        // The default of -1 is not a valid id, so a key that was never stored fails the check.
        EXPECT_EQ(world->prefs().getInt("cnt", -1), row.id);
    }
    // Ids outside 0 to 2 are ignored completely: neither the setting nor the stored key may
    // change.
    tdb->SetContolles(3);
    tdb->SetContolles(-1);
    EXPECT_EQ(settings().mobileController, MobileController::Gyro);
    EXPECT_EQ(world->prefs().getInt("cnt", -1), 2);

    // This call has a wider range than SetContolles: 3 is accepted and selects the joystick, while
    // 4 is ignored.
    tdb->SetMobileController(3);
    EXPECT_EQ(settings().mobileController, MobileController::Joystick);
    tdb->SetMobileController(4);
    EXPECT_EQ(settings().mobileController, MobileController::Joystick);
    tdb->changeControl();
    EXPECT_EQ(settings().mobileController, MobileController::SteeringWheel);
    tdb->changeControlToArrow();
    EXPECT_EQ(settings().mobileController, MobileController::TouchScreen);
}

// One key, two tables: the driving buttons store 1 for the wheel; the HUD reads 1 as arrows.
TEST_F(TouchDriveTest, CntWrittenByTheDrivingButtonsIsReadWithTheHudTableNextStart) {
    tdb->SetContolles(1);
    EXPECT_EQ(settings().mobileController, MobileController::SteeringWheel);
    EXPECT_EQ(world->prefs().getInt("cnt", -1), 1);
    makeWorld(true);  // the next gameplay start, same data folder
    auto g = gameplay();
    setKind(MobileController::SteeringWheel);  // as left by the last run, before the HUD applies the key
    // The HUD's method has the same name but reads 1 as arrows, so the wheel set above changes
    // while the stored number stays 1.
    g.hud->SetContolles(world->prefs().getInt("cnt", 1));
    EXPECT_EQ(settings().mobileController, MobileController::TouchScreen);
    EXPECT_EQ(world->prefs().getInt("cnt", -1), 1);
}

TEST_F(TouchDriveTest, SettingsTabsFollowBoxAndZeroLeavesTheScene) {
    GameObject *sb, *mb, *cb, *si, *mi, *ci;
    world->build([&] {
        tdb->soundbox = sb = world->createObject("SoundBox", hud);
        tdb->musicbox = mb = world->createObject("MusicBox", hud);
        tdb->controlbox = cb = world->createObject("ControlBox", hud);
        tdb->soundimg = si = world->createObject("SoundImg", hud);
        tdb->musicimg = mi = world->createObject("MusicImg", hud);
        tdb->controlimg = ci = world->createObject("ControlImg", hud);
    });
    // No tab has been chosen yet, so box reads as 0 and everything stays as the scene built it.
    frame();
    for (auto* o : {sb, mb, cb, si, mi, ci}) EXPECT_TRUE(o->activeSelf()) << o->name;
    tdb->music();
    // The choice is stored at once, but boxes and images are switched only in the next frame.
    EXPECT_EQ(world->prefs().getInt("box"), 2);
    frame();
    EXPECT_TRUE(mb->activeSelf() && mi->activeSelf());
    EXPECT_FALSE(sb->activeSelf() || si->activeSelf() || cb->activeSelf() || ci->activeSelf());
    tdb->control();
    frame();
    EXPECT_TRUE(cb->activeSelf() && ci->activeSelf());
    EXPECT_FALSE(mb->activeSelf());
    tdb->sound();
    frame();
    EXPECT_TRUE(sb->activeSelf() && si->activeSelf());
    EXPECT_FALSE(cb->activeSelf());
}

TEST_F(TouchDriveTest, PresetsSetTopSpeedOfTheCurrentCarOnly) {
    VehicleController* other = nullptr;
    // A second car in the same world shows that a preset does not reach every vehicle.
    world->build([&] { other = makeCar("Traffic", {10, 0.2f, 0}); });
    other->playerVehicle = false;
    float otherTop = other->maxSpeed;
    struct Row {
        // std::function lets four lambdas of different types share one array.
        std::function<void(TouchDriveButtons&)> op;
        BehaviorType type;
        float top;
    };
    const Row table[] = {{[](auto& d) { d.contrlchangerace(); }, BehaviorType::Racing, 200},
                         {[](auto& d) { d.contrlchangedrift(); }, BehaviorType::Drift, 80},
                         {[](auto& d) { d.contrlchangefun(); }, BehaviorType::Fun, 120},
                         {[](auto& d) { d.contrlchangecustom(); }, BehaviorType::Custom, 100}};
    for (const auto& row : table) {
        row.op(*tdb);
        EXPECT_EQ(settings().behaviorType, row.type);
        EXPECT_FLOAT_EQ(car->maxSpeed, row.top);
    }
    // Checked after all four presets, so a change made by any one of them would show unless a
    // later one undid it.
    EXPECT_FLOAT_EQ(other->maxSpeed, otherTop);
    tdb->SetQuality(2);
    EXPECT_EQ(world->app().qualityLevel, 2);
}

}  // namespace
