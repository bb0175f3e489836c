/*
 * Exercises the on-screen driving controls from touch or key down to the car's input values. The
 * fixture builds the HUD and a nitro car; tests pick a control mode, act through Input, a button
 * click or the bot, and advance frames before reading the result. Pedals and steering need those
 * frames to reach the car and to return to rest. Touch points are computed from the controls'
 * rectangles, so the screen size given to Input must match the one used for the points.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/vehicle/PedalButton.h"
#include "game/vehicle/TouchDriveButtons.h"
#include "scenes/driving/DrivingControls.h"
#include "scenes/driving/OnScreenDriver.h"
#include "tests/driving/driving_fixture.h"

using namespace eng;

namespace {

class DrivingHudTest : public driving_test::DrivingTest {
protected:
    void SetUp() override {
        DrivingTest::SetUp();
        world->build([&] {
            auto* canvas = world->createObject("HUD");
            canvas->addComponent<Canvas>();
            canvas->addComponent<RectTransform>()->stretch();
            hud = scenes::driving::buildDrivingControls(*world, canvas);
        });
        // The car comes in a second build, after the controls exist, so they have to pick up a car
        // that appears later.
        world->build([&] { car = makeCar(); });
        car->useNitro = true;
    }
    // Every visible control that takes a finger, with its rectangle.
    std::vector<std::pair<std::string, Rect>> visibleControls(Vec2 screen) {
        std::vector<std::pair<std::string, Rect>> out;
        for (auto* o : {&hud.gas->gameObject(), &hud.brake->gameObject(), &hud.left->gameObject(),
                        &hud.right->gameObject(), &hud.handbrake->gameObject(), &hud.nos->gameObject(),
                        &hud.nosWheel->gameObject(), &hud.wheel->gameObject(), &hud.joystick->gameObject()})
            if (o->activeInHierarchy())
                out.emplace_back(o->name, o->getComponent<RectTransform>()->screenRect(screen));
        return out;
    }
    static bool overlap(const Rect& a, const Rect& b) {
        // The comparisons are strict, so rectangles that only share an edge do not overlap: one
        // from 0 to 100 and one starting at 100 give 100 < 100, which is false.
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }
    VehicleController* car = nullptr;
    scenes::driving::DrivingControls hud;
};

TEST_F(DrivingHudTest, EveryModeShowsItsControlsOnScreenWithoutOverlaps) {
    // The lists are minimums: other controls may be visible in a mode, and those too go through
    // the screen and overlap checks below.
    struct {
        int kind;
        std::vector<std::string> mustShow;
    } const modes[] = {
        {vehiclelink::TouchArrows, {"LeftArrow", "RightArrow", "GasPedal", "BrakePedal", "NitroButton"}},
        {vehiclelink::Tilt, {"GasPedal", "BrakePedal", "NitroButton", "Handbrake"}},
        {vehiclelink::SteeringWheel, {"SteeringWheel", "GasPedal", "BrakePedal", "NitroButtonWheel"}},
        {vehiclelink::Joystick, {"Joystick", "GasPedal", "BrakePedal"}},
    };
    // Two aspect ratios, 16:9 and 20:9, and a smaller 16:9 screen, since a layout can fit one and
    // spill over or collide on another.
    for (Vec2 screen : {Vec2{1920, 1080}, Vec2{2400, 1080}, Vec2{1280, 720}}) {
        for (const auto& m : modes) {
            vehiclelink::setMobileControllerKind(*world, m.kind);
            frame();
            frame();  // the nitro controls follow the car a frame later
            auto shown = visibleControls(screen);
            for (const auto& name : m.mustShow) {
                bool found = false;
                for (auto& s : shown) found |= s.first == name;
                EXPECT_TRUE(found) << name << " in mode " << m.kind;
            }
            for (size_t i = 0; i < shown.size(); ++i) {
                const Rect& r = shown[i].second;
                EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= screen.x && r.y + r.height <= screen.y)
                    << shown[i].first << " off screen in mode " << m.kind;
                // Starting at i + 1 compares each pair once and keeps a control from being tested
                // against itself.
                for (size_t j = i + 1; j < shown.size(); ++j)
                    EXPECT_FALSE(overlap(r, shown[j].second))
                        << shown[i].first << " overlaps " << shown[j].first << " in mode " << m.kind;
            }
        }
    }
}

TEST_F(DrivingHudTest, SettingsControlsPageSwitchesModeThroughTheDrivingTable) {
    hud.settingsButton->click();
    ASSERT_TRUE(hud.settingsPanel->activeSelf());
    auto* tab = hud.settingsPanel->transform().find("ControlTab");
    ASSERT_NE(tab, nullptr);
    // The wheel choice is on the control page, so the tab is opened first, and doing so must also
    // hide the sound page.
    tab->gameObject().getComponent<Button>()->click();
    frame();
    EXPECT_TRUE(hud.controlPage->activeSelf());
    EXPECT_FALSE(hud.soundPage->activeSelf());
    auto* wheel = hud.controlPage->transform().find("WheelChoice");
    ASSERT_NE(wheel, nullptr);
    wheel->gameObject().getComponent<Button>()->click();
    EXPECT_EQ(vehiclelink::mobileControllerKind(*world), vehiclelink::SteeringWheel);
    // The saved number is the menu's own index, where 1 is the wheel, as in the bot test's list
    // below. The default of -1 tells a missing entry from a saved one.
    EXPECT_EQ(world->prefs().getInt("cnt", -1), 1);
}

TEST_F(DrivingHudTest, NitroTapBoostsOnAFullMeter) {
    vehiclelink::setMobileControllerKind(*world, vehiclelink::TouchArrows);
    // Gives the nitro controls time to follow the car before the tap, as they need an extra frame
    // after a mode change.
    run(0.1);
    hud.nos->getComponent<Button>()->click();
    frame();
    // No finger is on the pedal here: the nitro tap itself holds the throttle.
    EXPECT_TRUE(hud.gas->pressing);
    EXPECT_GT(car->input.throttle, 0.0f);
    EXPECT_TRUE(hud.windEffect->activeSelf());
    // Long enough for the boost to drain the meter and for the meter to fill again, so the effect
    // is off and the fill is back at 1.
    run(10.2);
    EXPECT_FALSE(hud.windEffect->activeSelf());
    EXPECT_FLOAT_EQ(hud.nitroMeter->fillAmount, 1.0f) << "ready again after drain and refill";
}

TEST_F(DrivingHudTest, OneThumbSteersWhileTheOtherHoldsTheThrottle) {
    vehiclelink::setMobileControllerKind(*world, vehiclelink::SteeringWheel);
    auto& in = Input::ensure(*world);
    Vec2 screen{1920, 1080};
    // Must equal the size passed to screenPointOf, or the touches would miss the controls.
    in.setScreenSize(screen);
    frame();
    Vec2 gas = scenes::driving::screenPointOf(hud.gas->gameObject(), screen);
    Vec2 wheel = scenes::driving::screenPointOf(hud.wheel->gameObject(), screen);
    in.touchDown(1, gas);
    in.touchDown(2, wheel);
    // The presses are processed in a frame of their own, so the move that follows drags a wheel
    // that is already held.
    frame();
    // A sideways drag of the full dragRange is full lock, hence a steering value of exactly 1.
    in.touchMove(2, wheel + Vec2{hud.wheel->dragRange, 0});
    run(1.0);
    EXPECT_FLOAT_EQ(car->input.throttle, 1.0f);
    EXPECT_FLOAT_EQ(car->input.steering, 1.0f);
    // Only finger 2 is lifted. The wheel centres within the second, while finger 1 must keep its
    // own pedal down.
    in.touchUp(2, wheel);
    run(1.0);
    EXPECT_FLOAT_EQ(car->input.steering, 0.0f);
    EXPECT_FLOAT_EQ(car->input.throttle, 1.0f) << "the throttle thumb is still down";
    in.touchUp(1, gas);
    run(1.0);
    EXPECT_FLOAT_EQ(car->input.throttle, 0.0f);
}

TEST_F(DrivingHudTest, KeyboardHoldsTheSameControlsAsAFinger) {
    vehiclelink::setMobileControllerKind(*world, vehiclelink::TouchArrows);
    auto& in = Input::ensure(*world);
    in.key("w", true);
    in.key("a", true);
    run(1.0);
    EXPECT_TRUE(hud.gas->pressing);
    EXPECT_FLOAT_EQ(car->input.throttle, 1.0f);
    EXPECT_FLOAT_EQ(car->input.steering, -1.0f);
    // The left key is released before the mode changes so that it cannot cancel the right key; "w"
    // stays held across the switch.
    in.key("a", false);
    vehiclelink::setMobileControllerKind(*world, vehiclelink::SteeringWheel);
    in.key("d", true);
    run(1.0);
    EXPECT_FLOAT_EQ(car->input.steering, 1.0f) << "the keys turn the wheel";
    in.key("w", false);
    in.key("d", false);
    run(1.0);
    EXPECT_FALSE(hud.gas->pressing);
    EXPECT_FLOAT_EQ(car->input.throttle, 0.0f);
    EXPECT_FLOAT_EQ(car->input.steering, 0.0f);
}

TEST(OnScreenDriverSteering, SignAndLock) {
    using scenes::driving::OnScreenDriver;
    Vec3 fwd = Vec3::forward();
    // The target is 45 degrees to the right, and 45 / 35 is above 1, so the result is clamped to
    // full lock. Right is positive.
    EXPECT_FLOAT_EQ(OnScreenDriver::steeringToward({}, fwd, {10, 0, 10}, 35), 1.0f);
    EXPECT_FLOAT_EQ(OnScreenDriver::steeringToward({}, fwd, {-10, 0, 10}, 35), -1.0f);
    // A height difference alone gives no steering, so the angle is measured on the ground plane.
    EXPECT_NEAR(OnScreenDriver::steeringToward({}, fwd, {0, 5, 10}, 35), 0.0f, 1e-6f);
    // Inside the lock the value is proportional: 14 / 35 = 0.4.
    EXPECT_NEAR(OnScreenDriver::steeringToward({}, fwd, Quat::euler(0, 14, 0) * Vec3{0, 0, 10}, 35), 0.4f, 1e-3f);
}

TEST_F(DrivingHudTest, BotDrivesOnlyThroughTheScreenInEveryMenuChoice) {
    auto& in = Input::ensure(*world);
    in.setScreenSize({1920, 1080});
    scenes::driving::OnScreenDriver* bot = nullptr;
    world->build([&] { bot = world->createObject("Bot")->addComponent<scenes::driving::OnScreenDriver>(); });
    bot->controls = hud;
    const Vec3 target{25, 0, 45};  // ahead and to the right
    for (int cnt : {0, 1, 2}) {    // the driving buttons' own menu: arrows, wheel, tilt
        // Goes through the same numbered choice as the menu, so the bot meets the controls a
        // player would get.
        hud.buttons->SetContolles(cnt);
        car->body()->setVelocity({});
        car->body()->setAngularVelocity({});
        // Position, heading and both velocities are reset, so each mode starts the same drive from
        // rest and owes nothing to the one before.
        car->transform().setPositionAndRotation({0, 0.2f, 0}, Quat::identity());
        bot->driveTo(target);
        float closest = 1e9f;
        bool gasHeld = false;
        // At most 1500 frames of 0.01 s, or 15 simulated seconds, to cover about 51 m; the loop
        // ends early once the car is within 4 m.
        for (int i = 0; i < 1500 && closest > 4; ++i) {
            frame(0.01f);
            Vec3 d = car->transform().position() - target;
            // Height is left out, so the distance is measured along the ground.
            d.y = 0;
            closest = std::min(closest, d.length());
            // Remembers whether the on-screen pedal was ever pressed, so a bot that wrote the
            // car's input directly would fail even if it arrived.
            gasHeld |= hud.gas->pressing;
        }
        EXPECT_LT(closest, 4.0f) << "mode " << cnt;
        EXPECT_TRUE(gasHeld) << "a finger was on the throttle";
        bot->stop();
        // Half a second lets the released throttle fall back to zero before the next mode begins.
        run(0.5);
        EXPECT_FLOAT_EQ(car->input.throttle, 0.0f);
    }
}

}  // namespace
