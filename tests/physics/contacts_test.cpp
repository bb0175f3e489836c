/*
 * Checks which contact events the physics system sends, how often and in what order, as bodies
 * slide, fall, are pushed, switched off or destroyed. Each test places colliders with the
 * fixture's builders, hangs a ContactLog on the objects of interest, runs frames and compares the
 * recorded strings. The rule behind most of the checks is that an enter is matched by at most one
 * exit, whatever ends the contact; a scene change is the exception and drops its pairs silently.
 * Tests that loop over cases call makeWorld for each, which makes pointers from the previous case
 * stale.
 */
#include <gtest/gtest.h>

#include "tests/physics/physics_fixture.h"

using namespace eng;
using physics_test::ContactLog;
using physics_test::PhysicsTest;

namespace {

class ContactsTest : public PhysicsTest {
  protected:
    // A body made of two boxes side by side (and a trigger child), sliding along +x
    // without gravity through a volume at x = 0.
    GameObject* twoShapeBody(Vec3 start, float speed) {
        auto* o = world->createObject("Mover");
        o->transform().setPosition(start);
        auto* rb = body(o, 10);
        rb->setUseGravity(false);
        for (float z : {-0.6f, 0.6f}) {
            auto* b = o->addComponent<BoxCollider>();
            b->center = {0, 0, z};
            b->refreshShape();
        }
        auto* sensor = world->createObject("Sensor", o);
        auto* s = sensor->addComponent<SphereCollider>();
        s->isTrigger = true;
        s->refreshShape();
        rb->setVelocity({speed, 0, 0});
        return o;
    }
};

// At 5 m/s for 3 s the mover travels from x -5 to about 10, right through the volume, which spans
// -1 to 1. Both sides keep a log because the volume and the mover must each hear of the contact
// once.
TEST_F(ContactsTest, OneEnterAndOneExitPerObjectPairWhateverTheShapes) {
    auto* volume = box("Volume", {0, 0, 0}, {2, 4, 4}, true);
    auto* vlog = volume->addComponent<ContactLog>();
    vlog->logStays = true;
    auto* mover = twoShapeBody({-5, 0, 0}, 5);
    auto* mlog = mover->addComponent<ContactLog>();
    run(3.0, 0.02f);
    EXPECT_EQ(vlog->count("enter:Mover"), 1);
    EXPECT_EQ(vlog->count("exit:Mover"), 1);
    EXPECT_GT(vlog->count("stay:Mover"), 5);
    EXPECT_EQ(mlog->count("enter:Volume"), 1);
    EXPECT_EQ(mlog->count("exit:Volume"), 1);
    // Enter comes first, exit last.
    EXPECT_EQ(vlog->events.front(), "enter:Mover");
    EXPECT_EQ(vlog->events.back(), "exit:Mover");
}

TEST_F(ContactsTest, DisablingDeactivatingOrDestroyingInsideSendsTheExit) {
    enum class How { DisableCollider, DeactivateObject, DestroyObject, DeactivateVolume };
    for (How how : {How::DisableCollider, How::DeactivateObject, How::DestroyObject, How::DeactivateVolume}) {
        makeWorld();
        auto* volume = box("Volume", {0, 0, 0}, {4, 4, 4}, true);
        auto* vlog = volume->addComponent<ContactLog>();
        auto* mover = box("Mover", {0, 0, 0}, {1, 1, 1});
        // Kinematic, so the mover stays inside the volume and nothing but the switch below can end
        // the contact.
        body(mover, 1, true);
        auto* mlog = mover->addComponent<ContactLog>();
        run(0.1, 0.02f);
        ASSERT_EQ(vlog->events, std::vector<std::string>{"enter:Mover"}) << int(how);
        switch (how) {
            case How::DisableCollider:
                mover->getComponent<BoxCollider>()->setEnabled(false);
                break;
            case How::DeactivateObject:
                mover->setActive(false);
                break;
            case How::DestroyObject:
                // The exit entry is built from the other object's name, so it has to be sent while
                // the mover can still be read.
                world->destroyNow(mover);
                break;
            case How::DeactivateVolume:
                volume->setActive(false);
                break;
        }
        // No frame runs between the switch and this check: the exit must be sent from within the
        // call that ends the contact, not at the next physics step.
        EXPECT_EQ(vlog->events, (std::vector<std::string>{"enter:Mover", "exit:Mover"})) << int(how);
        // The mover's log is destroyed along with the mover, so mlog must not be touched in that
        // case.
        if (how != How::DestroyObject) {
            EXPECT_EQ(mlog->events, (std::vector<std::string>{"enter:Volume", "exit:Volume"})) << int(how);
        }
        run(0.2, 0.02f);
        EXPECT_EQ(vlog->events.size(), 2u) << "no contact after it ended, case " << int(how);
    }
}

TEST_F(ContactsTest, KinematicBodyEntersStaticTriggerAndPushesADynamicOne) {
    ground();
    auto* volume = box("Volume", {5, 1, 0}, {1, 2, 4}, true);
    auto* vlog = volume->addComponent<ContactLog>();
    auto* pusher = box("Pusher", {0, 1, 0}, {1, 2, 2});
    body(pusher, 1, true);
    auto* crate = box("Crate", {2, 0.5f, 0}, {1, 1, 1});
    body(crate, 1);
    auto* clog = crate->addComponent<ContactLog>();
    // 100 steps of 0.05 m take the pusher from x 0 to 5. Its front face reaches the volume's near
    // side at 4.5 when its centre is at 4, about 80 frames in.
    for (int i = 0; i < 100; ++i) {
        pusher->transform().translate({0.05f, 0, 0});  // 2.5 m/s, moved by game code
        frame(0.02f);
    }
    EXPECT_EQ(vlog->count("enter:Pusher"), 1);
    // The crate is shoved ahead and caught up with again: every touch pairs with a parting.
    EXPECT_GE(clog->count("hit:Pusher"), 1);
    // A difference of 1 means the two still touch at the end, 0 that they have parted. Anything
    // else is a lost or doubled event.
    EXPECT_LE(clog->count("hit:Pusher") - clog->count("unhit:Pusher"), 1);
    EXPECT_GE(clog->count("hit:Pusher") - clog->count("unhit:Pusher"), 0);
    EXPECT_GT(crate->transform().position().x, 5.0f) << "the kinematic body pushed the crate along";
    // Nothing sets a velocity on the pusher; the body has to derive it from how far its transform
    // moved: 0.05 m in 0.02 s.
    EXPECT_NEAR(pusher->getComponent<Rigidbody>()->velocity().x, 2.5f, 0.05f);
}

TEST_F(ContactsTest, FallingBodyHitsGroundOnceWithUpwardNormalAndSleeps) {
    ground();
    auto* ball = world->createObject("Ball");
    ball->transform().setPosition({0, 3, 0});
    ball->addComponent<SphereCollider>();
    auto* rb = body(ball, 2);
    auto* log = ball->addComponent<ContactLog>();
    run(4.0, 0.02f);
    EXPECT_EQ(log->count("hit:Ground"), 1);
    EXPECT_EQ(log->count("unhit:Ground"), 0);
    EXPECT_NEAR(log->lastNormal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
    EXPECT_TRUE(rb->isSleeping());
    // An impulse of 10 on a mass of 2 gives 5 m/s upward, which lifts the ball a little under 1 m
    // in 0.2 s. It has to wake the body first, or the ball would stay at its resting height of
    // 0.5.
    rb->addForce({0, 10, 0}, ForceMode::Impulse);
    EXPECT_FALSE(rb->isSleeping());
    run(0.2, 0.02f);
    EXPECT_GT(ball->transform().position().y, 0.6f);
    EXPECT_EQ(log->count("unhit:Ground"), 1);
}

// The crate rests wholly inside the volume, so falling asleep is the one thing that could end the
// contact. The log must hold the enter alone: a sleeping body has not left.
TEST_F(ContactsTest, SleepingBodyStaysInsideItsVolume) {
    ground();
    auto* volume = box("Volume", {0, 1, 0}, {4, 2, 4}, true);
    auto* vlog = volume->addComponent<ContactLog>();
    auto* crate = box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    auto* rb = body(crate, 1);
    run(4.0, 0.02f);
    EXPECT_TRUE(rb->isSleeping());
    EXPECT_EQ(vlog->events, std::vector<std::string>{"enter:Crate"});
}

TEST_F(ContactsTest, FastBodyNeverCrossesAThinVolumeUnseen) {
    // 100 m/s moves 2 m per step: the 5 cm volume lies between two positions of the box.
    for (float offset : {0.0f, 0.3f, 0.77f, 1.31f}) {
        makeWorld();
        auto* gate = box("Gate", {0, 0, 0}, {0.05f, 6, 6}, true);
        auto* glog = gate->addComponent<ContactLog>();
        // The offset shifts where the steps fall. With 0.3 the centre goes from -0.3 to 1.7, and
        // since the box reaches only 0.2 to each side, it overlaps the gate at neither position;
        // only a sweep between them finds it. With 0 a step lands on the gate itself.
        auto* dart = box("Dart", {-20 - offset, 0, 0}, {0.4f, 0.4f, 0.4f});
        auto* rb = body(dart, 1);
        rb->setUseGravity(false);
        rb->setContinuousDetection(true);
        rb->setVelocity({100, 0, 0});
        run(0.5, 0.02f);
        EXPECT_GT(dart->transform().position().x, 20);
        EXPECT_EQ(glog->events, (std::vector<std::string>{"enter:Dart", "exit:Dart"})) << offset;
    }
}

TEST_F(ContactsTest, LayersThatIgnoreEachOtherPassThrough) {
    ground();
    // The ground keeps its default layer, so the pair 0 and 5 is the one that matters here; the
    // ghost falls through and no event may be logged.
    physics().ignoreLayerCollision(0, 5);
    auto* ghost = box("Ghost", {0, 3, 0}, {1, 1, 1});
    ghost->layer = 5;
    body(ghost, 1);
    auto* log = ghost->addComponent<ContactLog>();
    run(1.5, 0.02f);
    EXPECT_LT(ghost->transform().position().y, -1.0f);
    EXPECT_TRUE(log->events.empty());
}

TEST_F(ContactsTest, SameInputsGiveTheSameResult) {
    auto simulate = [&] {
        makeWorld();
        ground();
        std::vector<Vec3> out;
        std::vector<GameObject*> crates;
        for (int i = 0; i < 6; ++i) {
            auto* c = box("Crate", {0.3f * i, 1.0f + 1.1f * i, 0.2f * i}, {1, 1, 1});
            body(c, 1 + i)->setAngularVelocity({0.5f, 0.2f * i, 0});
            crates.push_back(c);
        }
        run(3.0, 0.016f);
        // Positions are copied out by value, because the next simulate call replaces the world and
        // its crates. The two lists are then compared exactly, without a tolerance.
        for (auto* c : crates) out.push_back(c->transform().position());
        return out;
    };
    auto first = simulate();
    auto second = simulate();
    EXPECT_EQ(first, second);
}

}  // namespace

namespace {

TEST_F(ContactsTest, SceneChangeEndsContactsWithoutEvents) {
    int exits = 0;
    struct ExitCounter : Component {
        int* n = nullptr;
        void onTriggerExit(Collider&) override { ++*n; }
    };
    world->scenes().add("A", [&](World& w) {
        auto* v = w.createObject("Volume");
        auto* b = v->addComponent<BoxCollider>();
        b->isTrigger = true;
        b->size = {4, 4, 4};
        // The counter lives in the test, not in the component, so it can still be read after the
        // scene and its objects are gone.
        v->addComponent<ExitCounter>()->n = &exits;
        auto* m = w.createObject("Mover");
        m->addComponent<BoxCollider>();
        m->addComponent<Rigidbody>()->setKinematic(true);
    });
    world->scenes().add("B", [&](World&) {});
    world->loadSceneNow(0);
    run(0.1, 0.02f);
    ASSERT_EQ(physics().contactPairCount(), 1);
    // The change is only requested here and carried out by the following frame, unlike
    // loadSceneNow above.
    world->loadScene(1);
    frame(0.02f);
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(physics().contactPairCount(), 0);
    // Contacts work again in the next scene.
    auto* volume = box("Volume2", {0, 0, 0}, {4, 4, 4}, true);
    auto* log = volume->addComponent<ContactLog>();
    auto* mover = box("Mover2", {0, 0, 0}, {1, 1, 1});
    body(mover, 1, true);
    run(0.1, 0.02f);
    EXPECT_EQ(log->count("enter:Mover2"), 1);
    mover->setActive(false);
    EXPECT_EQ(log->count("exit:Mover2"), 1);
}

}  // namespace

namespace {

// Switches off another object when touched (a pick-up that hides a marker).
class HideOnEnter : public Component {
  public:
    // Looked up through get() at each touch, so the handler does nothing once the reference yields
    // null.
    Ref<GameObject> victim;
    void onTriggerEnter(Collider&) override {
        if (auto* v = victim.get()) v->setActive(false);
    }
};

TEST_F(ContactsTest, AHandlerEndingAnotherPairBeforeItsEnterSendsNeitherHalf) {
    auto* volumeA = box("A", {0, 0, 0}, {4, 4, 4}, true);
    auto* volumeB = box("B", {0, 0, 0}, {4, 4, 4}, true);
    auto* alog = volumeA->addComponent<ContactLog>();
    auto* blog = volumeB->addComponent<ContactLog>();
    auto* hider = volumeA->addComponent<HideOnEnter>();
    hider->victim = volumeB;
    auto* mover = box("Mover", {0, 0, 0}, {1, 1, 1});
    body(mover, 1, true);
    run(0.1, 0.02f);
    EXPECT_EQ(alog->events, std::vector<std::string>{"enter:Mover"});
    // Either order of delivery passes. If A hears first, B is switched off before its enter and
    // logs nothing, 0 and 0; if B hears first, it logs an enter and then an exit, 1 and 1.
    EXPECT_EQ(blog->count("enter:Mover"), blog->count("exit:Mover")) << "every exit pairs with an enter";
}

}  // namespace
