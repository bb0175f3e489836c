// The pick-up ring of a pick-and-drop level stops the car where the ring is painted.
#include "engine/physics/rigidbody.h"
#include "game/gameplay/MissionManager.h"
#include "tests/openworld/open_world_fixture.h"

namespace openworld_test {
namespace {

using PickupRingTest = OpenWorldTest;

TEST_F(PickupRingTest, TheRingTriggersOnItsPaintedDiscAndNotBesideIt) {
    struct Case {
        float across;  // metres from the ring's centre, sideways to the arriving car
        bool picksUp;
    } const cases[] = {{7.0f, false}, {0.0f, true}, {3.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("car " + std::to_string(c.across) + " m beside the ring's centre");
        makeWorld();
        startLevel(ModeTypes::PickDrop, 1);
        for (int i = 0; i < 600 && gm->onFoot(); ++i) frame(0.02f);  // the start cutscene
        ASSERT_FALSE(gm->onFoot());
        runGame(0.1, 0.02f);  // and the start ad's overlay, which holds the game
        LevelClass* level = MissionManager::Instance->currentLevelClass;
        ASSERT_NE(level, nullptr);
        ASSERT_FALSE(level->DestinationArray.empty());
        eng::GameObject* pickup = level->DestinationArray[0].get();
        ASSERT_TRUE(pickup->activeInHierarchy());
        auto* ring = pickup->transform().find("Ring");
        ASSERT_NE(ring, nullptr);
        const eng::Vec3 centre = ring->position();
        const eng::Vec3 side = pickup->transform().right();
        auto* car = gm->CurrentPlayer.get();
        car->transform().setPositionAndRotation(centre + side * c.across + eng::Vec3{0, 0.6f, 0},
                                                pickup->transform().rotation());
        if (auto* rb = car->getComponent<eng::Rigidbody>()) rb->setVelocity({0, 0, 0});
        seconds(0.2);
        EXPECT_EQ(!pickup->activeSelf(), c.picksUp);
    }
}

}  // namespace
}  // namespace openworld_test
