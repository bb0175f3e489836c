#pragma once
// A World with ground, the vehicle package in mobile mode and helpers to add a player car.
#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "game/core/DataHolder.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/MissionManager.h"
#include "game/gameplay/UIManager_Pro.h"
#include "game/audio/SoundManager.h"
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

    // The gameplay scene's controllers as the driving code reads them, without their own
    // start-up (which would begin a level): call once, before the first frame.
    struct Gameplay {
        DataHolder* data = nullptr;
        GameManager* gm = nullptr;
        MissionManager* missions = nullptr;
        UIManager_Pro* hud = nullptr;
        eng::Button* getOutOfCar = nullptr;
    };
    Gameplay gameplay() {
        Gameplay g;
        world->build([&] {
            g.data = world->createObject("DataSaver")->addComponent<DataHolder>();
            auto* sm = world->createObject("SoundManager");
            for (int i = 0; i < 3; ++i) sm->addComponent<eng::AudioSource>();
            sm->addComponent<SoundManager>();
            g.gm = world->createObject("GameManager")->addComponent<GameManager>();
            g.missions = world->createObject("MissionManager")->addComponent<MissionManager>();
            g.hud = world->createObject("UIManager")->addComponent<UIManager_Pro>();
            g.getOutOfCar = world->createObject("GetOutOfCar")->addComponent<eng::Button>();
            g.hud->GetOutOfCar = g.getOutOfCar;
        });
        g.gm->setEnabled(false);
        g.missions->setEnabled(false);
        g.hud->setEnabled(false);
        return g;
    }

private:
    eng::GameObject* ground_ = nullptr;
};

}  // namespace driving_test
