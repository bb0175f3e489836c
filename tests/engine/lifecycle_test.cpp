/*
 * Pins down the order in which components receive their life-cycle events, and what happens when
 * objects or systems are added or destroyed along the way. Probe components write each event into
 * one shared list; a test clears it, runs frames and compares the whole list, so an extra event
 * fails as surely as a missing one. Other tests count physics steps, updates or hook calls
 * instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/fixture.h"

using namespace eng;

namespace {

// Shared by all probes, which shows the order between components too. SetUp empties it so nothing
// is carried over from the test before.
std::vector<std::string> events;

class Probe : public Component {
public:
    std::string id = "p";
    int order = 0;
    int executionOrder() const override { return order; }

protected:
    void onCreate() override { events.push_back(id + ":create"); }
    void onEnable() override { events.push_back(id + ":enable"); }
    void onDisable() override { events.push_back(id + ":disable"); }
    void onStart() override { events.push_back(id + ":start"); }
    void onUpdate() override { events.push_back(id + ":update"); }
    void onLateUpdate() override { events.push_back(id + ":late"); }
    void onFixedUpdate() override { events.push_back(id + ":fixed"); }
    void onDestroy() override { events.push_back(id + ":destroy"); }
};

// The frame events only; physics steps come every other 0.01 s frame.
std::vector<std::string> frameEvents() {
    std::vector<std::string> out;
    for (auto& e : events)
        if (e.find(":fixed") == std::string::npos) out.push_back(e);
    return out;
}

class LifecycleTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        events.clear();
    }
};

TEST_F(LifecycleTest, OrderOfEventsInFirstFrames) {
    Probe* p = nullptr;
    world->build([&] { p = world->createObject("a")->addComponent<Probe>(); });
    // Create and enable arrive when build ends; start waits for the first frame.
    EXPECT_EQ(events, (std::vector<std::string>{"p:create", "p:enable"}));
    events.clear();
    // 0.02 s is exactly one physics step, and that step runs before the update.
    frame(0.02f);
    EXPECT_EQ(events, (std::vector<std::string>{"p:start", "p:fixed", "p:update", "p:late"}));
    events.clear();
    frame(0.01f);  // half a physics step: no fixed event
    EXPECT_EQ(events, (std::vector<std::string>{"p:update", "p:late"}));
    (void)p;
}

}  // namespace

namespace {

TEST_F(LifecycleTest, ActivationChangesSendEnableDisableAndStartOnlyOnce) {
    Probe* p = nullptr;
    GameObject* parent = nullptr;
    world->build([&] {
        parent = world->createObject("parent");
        auto* child = world->createObject("child", parent);
        p = child->addComponent<Probe>();
        parent->setActive(false);  // built inactive: no creation events yet
    });
    EXPECT_TRUE(events.empty());
    frame();
    EXPECT_TRUE(events.empty());

    parent->setActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"p:create", "p:enable"}));
    events.clear();
    // Switched off and on again before any frame has run: the pending start is neither lost nor
    // doubled.
    parent->setActive(false);
    parent->setActive(true);
    frame();
    EXPECT_EQ(frameEvents(), (std::vector<std::string>{"p:disable", "p:enable", "p:start", "p:update", "p:late"}));

    events.clear();
    p->setEnabled(false);
    // This frame adds nothing to the list, and enabling afterwards brings no second start.
    frame();
    p->setEnabled(true);
    frame();
    EXPECT_EQ(frameEvents(), (std::vector<std::string>{"p:disable", "p:enable", "p:update", "p:late"}));
}

TEST_F(LifecycleTest, ExecutionOrderDecidesWhoseFirstFrameRunsFirst) {
    world->build([&] {
        // The late one is created first, so creation order alone would give the wrong result. Each
        // phase goes through all components before the next phase begins.
        auto* late = world->createObject("late")->addComponent<Probe>();
        late->id = "late";
        late->order = 10;
        auto* early = world->createObject("early")->addComponent<Probe>();
        early->id = "early";
        early->order = -10;
    });
    events.clear();
    frame();
    EXPECT_EQ(events, (std::vector<std::string>{"early:start", "late:start", "early:update", "late:update",
                                                "early:late", "late:late"}));
}

TEST_F(LifecycleTest, PhysicsStepsFollowScaledTime) {
    world->build([&] { world->createObject("a")->addComponent<Probe>(); });
    auto fixedCount = [] { return std::count(events.begin(), events.end(), "p:fixed"); };
    events.clear();
    run(1.0);  // 100 frames of 0.01 s: 50 steps of 0.02 s
    EXPECT_EQ(fixedCount(), 50);
    events.clear();
    world->time().setTimeScale(0);
    run(1.0);
    EXPECT_EQ(fixedCount(), 0);
    events.clear();
    world->time().setTimeScale(0.5f);
    run(1.0);
    // Half speed turns 1 s into 0.5 s of scaled time, which is 25 steps of 0.02 s.
    EXPECT_EQ(fixedCount(), 25);
}

TEST_F(LifecycleTest, DestroyAtEndOfFrameAndRefsGoEmpty) {
    GameObject* parent = nullptr;
    Probe* childProbe = nullptr;
    world->build([&] {
        parent = world->createObject("parent");
        childProbe = world->createObject("child", parent)->addComponent<Probe>();
    });
    Ref<GameObject> parentRef = parent;
    Ref<Probe> probeRef = childProbe;
    frame();
    events.clear();

    world->destroy(parent);
    EXPECT_TRUE(parentRef);  // still there for the rest of the frame
    frame();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(world->find("child"), nullptr);
    // The object still gets its update and late update in the frame of the destroy call, and only
    // then disable and destroy. The child goes with its parent.
    EXPECT_EQ(frameEvents(), (std::vector<std::string>{"p:update", "p:late", "p:disable", "p:destroy"}));
}

// A singleton whose duplicates destroy themselves while they are being created.
class SelfDestroying : public Component {
public:
    static inline SelfDestroying* Instance = nullptr;

protected:
    void onCreate() override {
        if (Instance) {
            world().destroyNow(&gameObject());
            // The component has just been destroyed, so no member may be touched after that call.
            return;
        }
        Instance = this;
    }
    void onUpdate() override { ++updates; }
    void onDestroy() override {
        // A duplicate is destroyed too, and must not clear the pointer to the surviving instance.
        if (Instance == this) Instance = nullptr;
    }

public:
    int updates = 0;
};

TEST_F(LifecycleTest, ImmediateDestroyLeavesNoTraceForTheRestOfTheFrame) {
    world->build([&] { world->createObject("first")->addComponent<SelfDestroying>(); });
    SelfDestroying* second = nullptr;
    world->build([&] { second = world->createObject("second")->addComponent<SelfDestroying>(); });
    Ref<SelfDestroying> secondRef = second;
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(world->find("second"), nullptr);
    EXPECT_EQ(world->findObjectsOfType<SelfDestroying>().size(), 1u);
    frame();
    // Exactly one update: the first object runs normally and the duplicate has not taken its
    // place.
    EXPECT_EQ(SelfDestroying::Instance->updates, 1);
    world.reset();
    EXPECT_EQ(SelfDestroying::Instance, nullptr);  // the singleton is cleared with its World
}

}  // namespace

namespace {

class Spawner : public WorldSystem {
public:
    int hooks = 0;
    void beforeUpdate(World& w) override {
        // Adding systems from inside a hook must not disturb the loop that is calling it.
        if (++hooks == 1)
            for (int i = 0; i < 64; ++i) w.addSystem<WorldSystem>();
    }
};

TEST_F(LifecycleTest, SystemsMayBeAddedFromInsideASystemHook) {
    auto& s = world->addSystem<Spawner>();
    frame();
    frame();
    // Two frames give two calls, so the spawner was neither skipped nor called twice. Reading s
    // here also needs existing systems to stay where they are when others are added.
    EXPECT_EQ(s.hooks, 2);
}

}  // namespace
