/*
 * Runs cars built from the default CarSpec through scripted driving and checks speed, braking,
 * steering, drifting, fuel, checkpoints, contacts and sleep, with separate tests for the chase
 * camera, JSON specs and touch controls. Control flows one way: a bot fills the car's input
 * record, a frame is stepped, and the test reads the car's state back. Speeds are in km/h,
 * distances in metres. A test that calls makeWorld() again must also lay the ground, build the car
 * and choose the behavior again, since all of these live in the world that was replaced.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/physics/physics_system.h"
#include "engine/vehicle/vehicle_camera.h"
#include "engine/vehicle/vehicle_controller.h"
#include "tests/physics/physics_fixture.h"

using namespace eng;
using physics_test::ContactLog;

namespace {

// At 195 km/h, about 54 m/s, a car covers roughly 1.08 m in one such frame, far more than the
// thickness of the gates and walls below.
constexpr float kDt = 0.02f;

class VehicleTest : public physics_test::PhysicsTest {
  protected:
    // The base SetUp has to run first, because the ground is added to the world it makes.
    void SetUp() override {
        PhysicsTest::SetUp();
        ground(4000);
    }
    VehicleController* car(Vec3 at = {0, 0.3f, 0}) {
        // This object name is what the contact tests look for in events such as enter:Car; the tag
        // plays no part in those strings.
        auto* o = world->createObject("Car");
        o->tag = "Player";
        o->transform().setPosition(at);
        return VehicleController::build(*o, CarSpec{});
    }
    // Drives frame by frame with a bot that writes the input record, as a player's controls would.
    void drive(VehicleController* v, double seconds, const std::function<void(VehicleInput&)>& bot) {
        long frames = static_cast<long>(seconds / kDt + 0.5);
        for (long i = 0; i < frames; ++i) {
            // Clearing the record each frame means a control the bot leaves alone is released, not
            // held from the frame before. Nothing clears it after the last frame here.
            v->input = {};
            bot(v->input);
            frame(kDt);
        }
    }
    void accelerateTo(VehicleController* v, float kmh) {
        // The cap of 3000 frames is 60 simulated seconds. Running into it ends the loop without a
        // failure, so a test that depends on the speed should assert it afterwards.
        for (int i = 0; i < 3000 && v->forwardSpeed() < kmh; ++i) {
            v->input = {};
            v->input.throttle = 1;
            frame(kDt);
        }
    }
    float yaw(VehicleController* v) { return v->transform().eulerAngles().y; }
};

TEST_F(VehicleTest, AcceleratesToThePresetTopSpeedAndNoFurther) {
    for (BehaviorType type : {BehaviorType::Fun, BehaviorType::Racing}) {
        makeWorld();
        ground(4000);
        auto* v = car();
        // The behavior is set after the car is built, so the maxSpeed check below also shows that
        // a change of preset reaches existing cars.
        VehicleSystem::of(*world).setBehavior(type);
        float top = VehicleSettings::preset(type).topSpeed;
        EXPECT_EQ(v->maxSpeed, top);
        float fastest = 0;
        drive(v, 45, [&](VehicleInput& in) {
            in.throttle = 1;
            // Sampling in the bot catches a brief overshoot that the final speed alone would hide.
            fastest = std::max(fastest, v->speed());
        });
        EXPECT_GT(v->speed(), top - 4) << int(type);
        EXPECT_LT(fastest, top + 1.5f) << int(type);
        EXPECT_NEAR(v->transform().position().x, 0, 1.0f) << "drives straight";
        EXPECT_GT(v->transform().up().y, 0.99f) << "stays level";
        EXPECT_GE(v->currentGear(), 5);
    }
}

TEST_F(VehicleTest, BrakesToAStopThenReversesWhenBrakeIsHeld) {
    auto* v = car();
    accelerateTo(v, 80);
    // A negative value means not stopped yet and keeps the loop going, for at most 500 frames or
    // 10 seconds. The loop has to end at the first near-standstill, because holding the brake any
    // longer sends the car backwards.
    float stopAt = -1;
    float z0 = v->transform().position().z;
    for (int i = 0; i < 500 && stopAt < 0; ++i) {
        v->input = {};
        v->input.brake = 1;
        frame(kDt);
        if (v->speed() < 0.5f) stopAt = i * kDt;
    }
    ASSERT_GT(stopAt, 0) << "stopped";
    EXPECT_LT(stopAt, 4.0f);
    // 80 km/h is 22.2 m/s, so stopping within 45 m takes an average deceleration of about 5.5
    // m/s².
    EXPECT_LT(v->transform().position().z - z0, 45.0f) << "stopping distance from 80 km/h";
    // The same brake input now acts as reverse throttle, which shows as a negative forward speed
    // and gear -1.
    drive(v, 3, [](VehicleInput& in) { in.brake = 1; });
    EXPECT_LT(v->forwardSpeed(), -5);
    EXPECT_EQ(v->currentGear(), -1);
}

TEST_F(VehicleTest, NegativeSteeringTurnsLeft) {
    for (float steer : {-1.0f, 1.0f}) {
        makeWorld();
        ground(4000);
        auto* v = car();
        accelerateTo(v, 40);
        float x0 = v->transform().position().x;
        drive(v, 1.5, [&](VehicleInput& in) {
            in.throttle = 0.3f;
            in.steering = steer;
        });
        float dx = v->transform().position().x - x0;
        Vec3 f = v->transform().forward();
        if (steer < 0) {
            EXPECT_LT(dx, -1.0f);
            // A forward x of 0.3 is a heading about 17 degrees off the +z axis, so the car must
            // have turned and not just slid sideways.
            EXPECT_LT(f.x, -0.3f);
        } else {
            EXPECT_GT(dx, 1.0f);
            EXPECT_GT(f.x, 0.3f);
        }
    }
}

TEST_F(VehicleTest, HandbrakeTurnInDriftPresetSlidesPastThirtyDegreesAtSpeed) {
    auto* v = car();
    VehicleSystem::of(*world).setBehavior(BehaviorType::Drift);
    accelerateTo(v, 110);
    ASSERT_GT(v->speed(), 109.0f);
    float bestSlipAbove80 = 0;
    drive(v, 2.0, [&](VehicleInput& in) {
        in.throttle = 1;
        in.steering = 1;
        in.handbrake = 1;
        // Slip counts only above 80 km/h, so a car that loses its speed and then spins slowly
        // cannot pass.
        if (v->speed() > 80) bestSlipAbove80 = std::max(bestSlipAbove80, v->slipAngle());
    });
    EXPECT_GT(bestSlipAbove80, 30.0f);
    EXPECT_GT(v->transform().up().y, 0.9f) << "slides without rolling over";
}

TEST_F(VehicleTest, FuelDrainsWithThrottleOnlyWhileConsumptionIsOn) {
    auto* v = car();
    float full = v->fuelTankCapacity;
    drive(v, 2, [](VehicleInput& in) { in.throttle = 1; });
    EXPECT_EQ(v->fuelTank, full) << "consumption off";
    v->fuelConsumption = true;
    drive(v, 2, [](VehicleInput& in) { in.throttle = 1; });
    // Two seconds at full throttle should use twice fuelPerSecond; the tolerance leaves room for
    // rounding over the 100 frames.
    EXPECT_NEAR(v->fuelTank, full - 2 * v->carSpec.fuelPerSecond, 0.05f);
    float level = v->fuelTank;
    drive(v, 2, [](VehicleInput& in) { in.brake = 1; });
    EXPECT_EQ(v->fuelTank, level) << "no throttle, no fuel used";
    // An empty tank cuts the engine.
    v->fuelTank = 0;
    // Six seconds without input let the car roll out, so speed left from earlier driving cannot be
    // mistaken for engine power in the check below.
    drive(v, 6, [](VehicleInput&) {});
    drive(v, 2, [](VehicleInput& in) { in.throttle = 1; });
    EXPECT_LT(v->speed(), 1.0f);
    EXPECT_EQ(v->fuelTank, 0.0f);
}

TEST_F(VehicleTest, ResetReturnsToTheLastCheckpointAtRest) {
    auto* v = car();
    accelerateTo(v, 60);
    v->setCheckpoint({5, 0.3f, 7}, Quat::euler(0, 90, 0));
    drive(v, 1, [](VehicleInput& in) { in.throttle = 1; });
    v->resetToPreviousCheckpoint();
    // These two checks come before any frame is stepped, so the reset must move the car and clear
    // its velocity at once. The looser checks after the frame allow for one step of physics.
    EXPECT_EQ(v->transform().position(), Vec3(5, 0.3f, 7));
    EXPECT_EQ(v->body()->velocity(), Vec3());
    frame(kDt);
    EXPECT_LT(distance(v->transform().position(), {5, 0.3f, 7}), 0.1f);
    EXPECT_LT(v->speed(), 2.0f);
    EXPECT_NEAR(v->transform().eulerAngles().y, 90, 1);
}

TEST_F(VehicleTest, CheckpointsAreRecordedWhileTheCarIsOnItsWheels) {
    auto* v = car();
    drive(v, 3, [](VehicleInput& in) { in.throttle = 1; });
    Vec3 recorded = v->checkpointPosition();
    EXPECT_GT(recorded.z, 5.0f) << "a place passed on the way";
    EXPECT_LT(recorded.z, v->transform().position().z);
    v->transform().setRotation(Quat::euler(0, 0, 180));  // flipped onto its roof
    // A second on the roof must not overwrite the checkpoint. If the flipped pose were recorded,
    // the reset would put the car back upside down and the last check would fail.
    run(1.0, kDt);
    v->resetToPreviousCheckpoint();
    run(1.0, kDt);
    EXPECT_GT(v->transform().up().y, 0.95f);
}

TEST_F(VehicleTest, DrivingThroughACheckpointReportsOneEnterAndOneExit) {
    auto* gate = box("CheckPoint", {0, 2, 60}, {12, 4, 0.2f}, true);
    gate->tag = "CheckPoint";
    auto* glog = gate->addComponent<ContactLog>();
    auto* v = car();
    auto* clog = v->gameObject().addComponent<ContactLog>();
    drive(v, 8, [](VehicleInput& in) { in.throttle = 1; });
    // The car has to be well past the gate at z = 60, or a missing exit would only mean that it
    // was still inside.
    ASSERT_GT(v->transform().position().z, 70);
    EXPECT_EQ(glog->count("enter:Car"), 1);
    EXPECT_EQ(glog->count("exit:Car"), 1);
    EXPECT_EQ(clog->count("enter:CheckPoint"), 1);
    EXPECT_EQ(clog->count("exit:CheckPoint"), 1);
}

TEST_F(VehicleTest, CarDeactivatedInsideAVolumeSendsItsExit) {
    auto* zone = box("Zone", {0, 2, 0}, {10, 4, 10}, true);
    auto* zlog = zone->addComponent<ContactLog>();
    auto* v = car();
    run(0.5, kDt);
    ASSERT_EQ(zlog->events, std::vector<std::string>{"enter:Car"});
    v->gameObject().setActive(false);
    // No frame is stepped after setActive(false), so the exit has to be sent during that call.
    EXPECT_EQ(zlog->events, (std::vector<std::string>{"enter:Car", "exit:Car"}));
    // Back on: a new enter, and it drives again.
    v->gameObject().setActive(true);
    run(0.2, kDt);
    EXPECT_EQ(zlog->count("enter:Car"), 2);
    drive(v, 2, [](VehicleInput& in) { in.throttle = 1; });
    EXPECT_GT(v->speed(), 20);
}

TEST_F(VehicleTest, CarAtTopSpeedNeverPassesAThinCheckpointUnseen) {
    VehicleSystem::of(*world).settings.physicsSubSteps = 1;  // the worst case: 1 step per 1.1 m
    for (float offset : {0.0f, 0.35f, 0.71f}) {
        makeWorld();
        ground(6000);
        // The setting belongs to the current world's system, so it is applied again after
        // makeWorld().
        VehicleSystem::of(*world).settings.physicsSubSteps = 1;
        auto* v = car({0, 0.3f, -offset});
        VehicleSystem::of(*world).setBehavior(BehaviorType::Racing);
        accelerateTo(v, 195);
        ASSERT_GT(v->speed(), 194.0f);
        float z = v->transform().position().z;
        // The gate is placed only once the car is at speed, 30 m ahead of it. In the 1.5 seconds
        // that follow the car covers about 80 m and clears it completely.
        auto* gate = box("Gate", {0, 1, z + 30}, {12, 3, 0.05f}, true);
        auto* glog = gate->addComponent<ContactLog>();
        drive(v, 1.5, [](VehicleInput& in) { in.throttle = 1; });
        EXPECT_GT(v->transform().position().z, z + 40);
        // Comparing the whole list also rules out repeated events and an exit that comes before
        // its enter.
        EXPECT_EQ(glog->events, (std::vector<std::string>{"enter:Car", "exit:Car"})) << offset;
    }
}

TEST_F(VehicleTest, SameInputsDriveTheSamePath) {
    auto lap = [&] {
        makeWorld();
        ground(4000);
        auto* v = car();
        drive(v, 6, [&](VehicleInput& in) {
            in.throttle = 1;
            // The steering depends only on the frame count, which starts afresh with each world,
            // so both laps get the same inputs. One full weave takes about 209 frames, so the 300
            // frames of a lap hold nearly one and a half.
            in.steering = std::sin(static_cast<float>(world->time().frameCount()) * 0.03f);
        });
        // The pose is returned by value because the next lap replaces the world and the car with
        // it.
        return std::make_pair(v->transform().position(), v->transform().rotation());
    };
    auto a = lap();
    auto b = lap();
    // The comparison is exact on purpose: a tolerance would hide small differences between the
    // runs.
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.second, b.second);
}

TEST_F(VehicleTest, CannotBeControlledMeansInputIsIgnored) {
    auto* v = car();
    v->canControl = false;
    drive(v, 2, [](VehicleInput& in) { in.throttle = 1; });
    EXPECT_LT(v->speed(), 1.0f);
}

TEST_F(VehicleTest, ActivePlayerVehicleAndChaseCamera) {
    auto& vs = VehicleSystem::of(*world);
    EXPECT_EQ(vs.activePlayerVehicle(), nullptr);
    auto* a = car({0, 0.3f, 0});
    auto* b = car({10, 0.3f, 0});
    // The car built last is the active one, and deactivating it hands the role back to the earlier
    // car.
    EXPECT_EQ(vs.activePlayerVehicle(), b);
    b->gameObject().setActive(false);
    EXPECT_EQ(vs.activePlayerVehicle(), a);
    auto* camObj = world->createObject("Cam");
    auto* cam = camObj->addComponent<VehicleCamera>();
    EXPECT_EQ(vs.activePlayerCamera(), cam);
    run(0.5, kDt);
    // Car minus camera is positive in z when the camera sits behind a car that faces +z.
    Vec3 behind = a->transform().position() - camObj->transform().position();
    EXPECT_GT(behind.z, 4.0f);
    EXPECT_GT(camObj->transform().forward().z, 0.8f);
    cam->nextMode();
    EXPECT_EQ(cam->mode, VehicleCamera::Mode::Far);
}

TEST_F(VehicleTest, CarSpecReadsJsonOverDefaults) {
    auto j = nlohmann::json::parse(R"({"mass": 900, "topSpeed": 150, "centerOfMass": [0, 0.2, 0.1],
        "wheels": [{"position": [0, 0.4, 1.2], "steered": true}, {"position": [0, 0.4, -1.2], "powered": true}],
        "grip": "bad"})");
    CarSpec s = CarSpec::fromJson(j);
    EXPECT_EQ(s.mass, 900);
    EXPECT_EQ(s.topSpeed, 150);
    EXPECT_EQ(s.centerOfMass, Vec3(0, 0.2f, 0.1f));
    EXPECT_EQ(s.grip, CarSpec{}.grip) << "a wrong type keeps the default";
    // The default spec has at least four wheels, so a count of two shows that the list in the JSON
    // replaces the defaults and is not added to them.
    ASSERT_EQ(s.wheels.size(), 2u);
    EXPECT_TRUE(s.wheels[0].steered);
    EXPECT_TRUE(s.wheels[1].powered);
}

}  // namespace

#include "engine/vehicle/touch_controls.h"

namespace {

TEST_F(VehicleTest, OnScreenWheelAndJoystickSupplyInputs) {
    auto* wheelObj = world->createObject("SteeringWheel");
    auto* wheel = wheelObj->addComponent<SteeringWheelControl>();
    PointerEventData e;
    wheel->onPointerDown(e);
    e.delta = {-300, 0};
    wheel->onDrag(e);
    EXPECT_NEAR(wheel->input(), -300 * wheel->degreesPerPixel / wheel->maximumSteeringAngle, 1e-5f);
    // Drags add up, and this one goes far beyond the lock, so the input must be held at 1.
    e.delta = {5000, 0};
    wheel->onDrag(e);
    EXPECT_EQ(wheel->input(), 1.0f) << "full lock at most";
    wheel->onPointerUp(e);
    // The wheel returns over time and needs frames to do so, while the joystick below reads zero
    // straight after release.
    run(1.0, kDt);
    EXPECT_EQ(wheel->input(), 0.0f) << "springs back";

    auto* stick = world->createObject("Joystick")->addComponent<JoystickControl>();
    e.pressPosition = {200, 200};
    e.position = {260, 200};
    stick->onPointerDown(e);
    // A drag of 60 pixels gives half deflection, so full deflection is at 120, and the 700 pixels
    // upward below are limited to 1.
    EXPECT_NEAR(stick->horizontal(), 0.5f, 1e-5f);
    e.position = {200, 900};
    stick->onDrag(e);
    EXPECT_NEAR(stick->vertical(), 1.0f, 1e-5f);
    EXPECT_NEAR(stick->horizontal(), 0.0f, 1e-5f);
    stick->onPointerUp(e);
    EXPECT_EQ(stick->vertical(), 0.0f);

    // Only the first, third and last flags are set, and they give full throttle, left steering and
    // a boost of 2.5.
    VehicleInput keys = keyboardVehicleInput(true, false, true, false, false, true);
    EXPECT_EQ(keys.throttle, 1.0f);
    EXPECT_EQ(keys.steering, -1.0f);
    EXPECT_EQ(keys.boost, 2.5f);
}

}  // namespace

namespace {

TEST_F(VehicleTest, SurvivesItsBodyGoingFirstAndKinematicSwitches) {
    auto* v = car();
    accelerateTo(v, 30);
    v->body()->setKinematic(true);  // an incoming call freezes the car where it is
    run(0.5, kDt);
    EXPECT_EQ(v->body()->velocity(), Vec3());
    v->body()->setKinematic(false);
    drive(v, 2, [](VehicleInput& in) { in.throttle = 1; });
    EXPECT_GT(v->speed(), 20);
    v->body()->setEnabled(false);
    // The controller keeps receiving throttle for 25 frames while its body is disabled, and must
    // still drive once the body is enabled again.
    drive(v, 0.5, [](VehicleInput& in) { in.throttle = 1; });
    v->body()->setEnabled(true);
    drive(v, 1, [](VehicleInput& in) { in.throttle = 1; });
    EXPECT_GT(v->speed(), 5);
}

}  // namespace

namespace {

TEST_F(VehicleTest, NoTunnellingThroughAThinWallAtTopSpeed) {
    VehicleSystem::of(*world).setBehavior(BehaviorType::Racing);
    auto* v = car();
    VehicleSystem::of(*world).setBehavior(BehaviorType::Racing);
    std::vector<Ref<GameObject>> visuals;
    // Visuals are matched to wheels by index, so entry i has to follow wheel(i).
    for (int i = 0; i < 4; ++i) v->wheelVisuals.emplace_back(world->createObject("Wheel"));
    accelerateTo(v, 195);
    ASSERT_GT(v->speed(), 194.0f);
    for (int i = 0; i < 4; ++i) {
        EXPECT_LT(distance(v->wheelVisuals[i]->transform().position(), v->wheel(i).position), 1e-4f);
        EXPECT_TRUE(v->wheel(i).grounded);
    }
    float z = v->transform().position().z;
    // At 54 m/s the car reaches the wall in about 0.75 seconds, and the throttle keeps pushing it
    // against the wall for the rest of the two seconds.
    box("Wall", {0, 2, z + 40}, {30, 4, 0.3f});
    drive(v, 2, [](VehicleInput& in) { in.throttle = 1; });
    EXPECT_LT(v->transform().position().z, z + 40) << "stopped by the wall";
}

}  // namespace

namespace {

TEST_F(VehicleTest, ParkedCarSleepsAndInputWakesIt) {
    auto* v = car();
    // Six seconds without input give the suspension time to settle, so that the body can fall
    // asleep.
    run(6, kDt);
    EXPECT_TRUE(v->body()->isSleeping());
    drive(v, 1, [](VehicleInput& in) { in.throttle = 1; });
    EXPECT_FALSE(v->body()->isSleeping());
    EXPECT_GT(v->speed(), 5);
}

}  // namespace

namespace {

TEST_F(VehicleTest, FullLockAtTopSpeedStaysOnItsWheels) {
    for (BehaviorType type : {BehaviorType::Racing, BehaviorType::Fun, BehaviorType::Drift}) {
        makeWorld();
        ground(6000);
        auto* v = car();
        VehicleSystem::of(*world).setBehavior(type);
        // The target stays 5 km/h under the preset's top speed because cars may settle slightly
        // below it, and accelerateTo would then run to its cap.
        accelerateTo(v, VehicleSettings::preset(type).topSpeed - 5);
        float lowest = 1;
        drive(v, 3, [&](VehicleInput& in) {
            in.throttle = 1;
            in.steering = 1;
            lowest = std::min(lowest, v->transform().up().y);
        });
        // An up vector with y = 0.8 is a tilt of about 37 degrees. The minimum carries over into
        // the braking phase, where the steering swings from full right to full left.
        EXPECT_GT(lowest, 0.8f) << int(type);
        drive(v, 3, [&](VehicleInput& in) {
            in.brake = 1;
            in.steering = -1;
            lowest = std::min(lowest, v->transform().up().y);
        });
        EXPECT_GT(lowest, 0.8f) << int(type);
    }
}

}  // namespace
