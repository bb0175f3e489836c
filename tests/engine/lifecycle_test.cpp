#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/fixture.h"

using namespace eng;

namespace {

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
    EXPECT_EQ(events, (std::vector<std::string>{"p:create", "p:enable"}));
    events.clear();
    frame(0.02f);
    EXPECT_EQ(events, (std::vector<std::string>{"p:start", "p:fixed", "p:update", "p:late"}));
    events.clear();
    frame(0.01f);  // half a physics step: no fixed event
    EXPECT_EQ(events, (std::vector<std::string>{"p:update", "p:late"}));
    (void)p;
}

}  // namespace
