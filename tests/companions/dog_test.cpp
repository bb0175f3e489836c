// The companion dog: following beside the player with walk and run flags, the throw, fetch
// and return, the blocked second throw, the missing player, and the real scene's ball button.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/sdk/services.h"
#include "engine/ui/controls.h"
#include "game/companions/DogId.h"
#include "game/companions/dogController.h"
#include "game/core/DataHolder.h"
#include "game/gameplay/GameManager.h"
#include "scenes/scene_list.h"
#include "tests/support/fixture.h"

namespace {

using eng::Vec3;

class DogTest : public testing_support::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        auto* ground = world->createObject("Ground");
        ground->transform().setPosition({0, -1, 0});
        ground->addComponent<eng::BoxCollider>()->size = {200, 2, 200};
        world->templates().add("Ball", [](eng::World& w) {
            auto* b = w.createObject("Ball");
            b->addComponent<eng::SphereCollider>()->radius = 0.12f;
            b->addComponent<eng::Rigidbody>()->setDrag(0.4f);
            return b;
        });
        player = world->createObject("Player");
        body = player->addComponent<eng::Rigidbody>();
        body->setKinematic(true);
        playerAnim = player->addComponent<eng::Animator>();
        auto* d = world->createObject("Dog");
        d->addComponent<DogId>();
        dogAnim = d->addComponent<eng::Animator>();
        dog = d->addComponent<dogController>();
        dog->player = player;
        dog->playerAnim = playerAnim;
        dog->dogAnimator = dogAnim;
    }
    Vec3 dogAt() const { return dog->transform().position(); }
    eng::GameObject* player = nullptr;
    eng::Rigidbody* body = nullptr;
    eng::Animator *playerAnim = nullptr, *dogAnim = nullptr;
    dogController* dog = nullptr;
};

TEST_F(DogTest, FollowsBesideAndAheadMatchingThePlayersHeading) {
    player->transform().setPositionAndRotation({10, 0, 5}, eng::Quat::euler(0, 90, 0));  // facing +x
    run(3, 0.02f);
    // ahead 2 (+x), right 2 (-z when facing +x), 1 up
    Vec3 at = dogAt();
    EXPECT_NEAR(at.x, 12, 0.01f);
    EXPECT_NEAR(at.y, 1, 0.01f);
    EXPECT_NEAR(at.z, 3, 0.01f);
    EXPECT_NEAR(dog->transform().eulerAngles().y, 90, 0.1f);
    EXPECT_EQ(DogId::instance, dog->getComponent<DogId>());
    // one physics step moves it a tenth of the way (5 per second x 0.02 s)
    player->transform().setPosition({20, 0, 5});
    run(0.02, 0.02f);
    EXPECT_NEAR(dogAt().x, 12 + 1.0f, 0.05f);
}

TEST_F(DogTest, WalkAndRunFlagsFollowThePlayersSpeed) {
    body->setKinematic(false);
    body->setUseGravity(false);
    struct Case {
        float speed;
        bool running, walking;
    } cases[] = {
        {0, false, false}, {0.05f, false, false}, {0.5f, false, true}, {1, false, false}, {3, true, false}};
    for (auto c : cases) {
        SCOPED_TRACE(c.speed);
        body->setVelocity({c.speed, 0, 0});
        run(0.02, 0.02f);
        body->setVelocity({c.speed, 0, 0});
        run(0.02, 0.02f);
        EXPECT_EQ(dogAnim->getBool("IsRunning"), c.running);
        EXPECT_EQ(dogAnim->getBool("IsWalking"), c.walking);
    }
}

TEST_F(DogTest, ThrowFetchReturnThenReadyAgain) {
    run(1, 0.02f);
    dog->ballThrowing();
    EXPECT_TRUE(playerAnim->isTriggerSet("BallThrow"));
    EXPECT_TRUE(dog->throwUnderWay());
    EXPECT_TRUE(dog->adShow);
    EXPECT_TRUE(dog->isFollowing());  // still following until the ball leaves the hand
    run(0.66, 0.02f);
    ASSERT_TRUE(dog->currentBall());
    EXPECT_TRUE(dog->isFetching());
    // It leaves the hand 2 ahead and 1 up, then flies on ahead (+z) from the impulse.
    EXPECT_NEAR(distance(dog->currentBall()->transform().position(), Vec3{0, 1, 2}), 0, 0.05f);
    run(0.2, 0.02f);
    EXPECT_GT(dog->currentBall()->transform().position().z, 3.0f);
    dog->ballThrowing();  // a second press while fetching changes nothing
    eng::GameObject* first = dog->currentBall();

    bool returning = false;
    for (int i = 0; i < 500 && !returning; ++i) {
        run(0.02, 0.02f);
        returning = dog->isReturning();
        if (!returning) {
            EXPECT_EQ(dog->currentBall(), first);
        }
    }
    ASSERT_TRUE(returning);
    EXPECT_TRUE(dogAnim->getBool("IsRunning"));
    run(0.05, 0.02f);  // the fetched ball is gone at the end of the frame
    EXPECT_EQ(world->find("Ball"), nullptr);
    for (int i = 0; i < 500 && !dog->isFollowing(); ++i) run(0.02, 0.02f);
    ASSERT_TRUE(dog->isFollowing());
    EXPECT_FALSE(dog->throwUnderWay());
    EXPECT_FALSE(dog->adShow);
    EXPECT_NEAR(distance(dogAt(), Vec3{0, 1, 2}), 0, 0.15f);  // back at the return point
}

TEST_F(DogTest, AMissingPlayerLeavesTheDogStillAndReactivationFollowsAgain) {
    run(1, 0.02f);
    Vec3 before = dogAt();
    dog->player = nullptr;
    player->transform().setPosition({30, 0, 0});
    run(1, 0.02f);
    EXPECT_EQ(dogAt(), before);
    dog->ballThrowing();
    run(1, 0.02f);
    EXPECT_EQ(dog->currentBall(), nullptr);
    EXPECT_FALSE(dog->throwUnderWay());  // nothing to throw: the button works again later
    // Switched off while a ball is in flight: back to following, the ball removed.
    dog->player = player;
    dog->ballThrowing();
    run(0.7, 0.02f);
    ASSERT_TRUE(dog->currentBall());
    dog->gameObject().setActive(false);
    dog->gameObject().setActive(true);
    run(0.02, 0.02f);
    EXPECT_TRUE(dog->isFollowing());
    EXPECT_EQ(world->find("Ball"), nullptr);
}

class DogSceneTest : public testing_support::WorldTest {};

TEST_F(DogSceneTest, TheBallButtonOnFootSendsTheSceneDogAfterTheBall) {
    scenes::registerAll(*world);
    sdk::Services::of(*world).settings().consentFormAvailable = false;
    world->instantiate("DataSaver");
    DataHolder::Instance->GData.TutorialCompleted = true;  // a returning player: no first-visit tutorial
    DataHolder::Instance->CurrentModeType = ModeTypes::OpenWorld;
    world->loadSceneNow(world->scenes().indexOf("GamePlay"));
    run(1, 0.02f);
    ASSERT_TRUE(DogId::instance);
    auto* dog = DogId::instance->getComponent<dogController>();
    ASSERT_TRUE(dog && dog->player.get() == GameManager::Instance->PlayerBasic.get());
    auto* button = world->find("BallThrowButton");
    ASSERT_TRUE(button && button->activeInHierarchy());
    button->getComponent<eng::Button>()->click();
    run(0.8, 0.02f);
    EXPECT_TRUE(dog->currentBall());
    EXPECT_TRUE(dog->isFetching());
    // In a car the walking controls and with them the ball button are hidden.
    GameManager::Instance->GetInCar();
    run(0.5, 0.02f);
    EXPECT_FALSE(button->activeInHierarchy());
}

}  // namespace
