#pragma once
// A World with ground, the vehicle package in mobile mode and helpers to add a player car.
#include "engine/core/world.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_settings.h"
#include "tests/physics/physics_fixture.h"

namespace driving_test {

class DrivingTest : public physics_test::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        settings().controllerType = eng::ControllerType::Mobile;
    }
    eng::VehicleSettings& settings() { return eng::VehicleSystem::of(*world).settings; }
    void setKind(eng::MobileController k) { settings().mobileController = k; }
    // A car standing on flat ground (call inside or outside a build).
    eng::VehicleController* makeCar(const char* name = "PlayerCar", eng::Vec3 at = {0, 0.2f, 0}) {
        if (!ground_) ground_ = ground(400);
        auto* o = world->createObject(name);
        o->transform().setPosition(at);
        return eng::VehicleController::build(*o, eng::CarSpec{});
    }

private:
    eng::GameObject* ground_ = nullptr;
};

}  // namespace driving_test
