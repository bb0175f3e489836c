// Tyre smoke, skid marks and sparks on the driven car of the real gameplay scene: a hard
// handbrake turn at speed smokes in the car's smoke colour and marks the road; driving
// straight leaves neither.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/particles.h"
#include "engine/sdk/services.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/core/DataHolder.h"
#include "game/gameplay/GameManager.h"
#include "game/vehicle/TyreEffects.h"
#include "scenes/scene_list.h"
#include "tests/support/fixture.h"

namespace {

class TyreEffectsTest : public testing_support::WorldTest {
  protected:
    void drive() {
        scenes::registerAll(*world);
        sdk::Services::of(*world).settings().consentFormAvailable = false;
        sdk::Services::of(*world).settings().fillRate = 0;
        world->instantiate("DataSaver");
        DataHolder::Instance->GData.TutorialCompleted = true;  // a returning player: no first-visit tutorial
        DataHolder::Instance->CurrentModeType = ModeTypes::OpenWorld;
        world->app().qualityLevel = 2;
        eng::Input::ensure(*world).setScreenSize({1920, 1080});
        world->loadSceneNow(world->scenes().indexOf("GamePlay"));
        run(0.5f, 0.02f);
        ASSERT_TRUE(GameManager::Instance);
        GameManager::Instance->GetInCar();
        runGame(1.0f, 0.02f);  // and past the "Loading Ad..." overlay that holds the game
        ASSERT_FALSE(GameManager::Instance->onFoot());
        car = GameManager::Instance->CurrentPlayer->getComponent<eng::VehicleController>();
        fx = GameManager::Instance->CurrentPlayer->getComponent<TyreEffects>();
        marks = world->findObjectOfType<eng::SkidMarks>();
        ASSERT_TRUE(car && fx && marks);
        ASSERT_EQ(fx->smoke.size(), 4u);
    }
    size_t smokeParticles() const {
        size_t n = 0;
        for (auto& s : fx->smoke) n += s->particles().size();
        return n;
    }
    eng::VehicleController* car = nullptr;
    TyreEffects* fx = nullptr;
    eng::SkidMarks* marks = nullptr;
};

TEST_F(TyreEffectsTest, AHandbrakeTurnSmokesAndMarksTheRoadDrivingStraightDoesNot) {
    ASSERT_NO_FATAL_FAILURE(drive());
    car->groundSmokeColors = {{"asphalt", {0.9f, 0.2f, 0.6f, 1}}};  // a garage smoke colour
    auto& in = eng::Input::ensure(*world);
    in.key("w", true);
    run(2.5f, 0.02f);
    EXPECT_GT(car->speed(), 30.0f);
    EXPECT_EQ(smokeParticles(), 0u);
    EXPECT_TRUE(marks->segments().empty());

    in.key("space", true);
    in.key("d", true);
    bool smoked = false;
    for (int i = 0; i < 60 && !smoked; ++i) {
        run(0.02f, 0.02f);
        smoked = smokeParticles() > 0;
    }
    ASSERT_TRUE(smoked) << "speed " << car->speed();
    run(0.3f, 0.02f);
    EXPECT_FALSE(marks->segments().empty());
    for (auto& s : fx->smoke)
        if (!s->particles().empty()) {
            EXPECT_FLOAT_EQ(s->startColor.r, 0.9f);
            EXPECT_FLOAT_EQ(s->startColor.b, 0.6f);
        }
}

}  // namespace
