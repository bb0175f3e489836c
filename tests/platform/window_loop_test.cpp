// The window loop's application events (needs a display): minimising pauses the game and
// sends the pause event, restoring sends the resume, closing the window runs the quit event;
// the frame-rate readout stays out of the way until its object is switched on.
#include "engine/platform/window_loop.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/core/world.h"
#include "tests/support/fixture.h"

namespace {

using namespace eng;

struct Probe : Component {
    std::function<void(Probe&)> each;
    std::vector<std::string> events;
    int updates = 0;
    void onUpdate() override {
        ++updates;
        if (each) each(*this);
    }
    void onApplicationPause(bool paused) override { events.push_back(paused ? "pause" : "resume"); }
    void onApplicationQuit() override { events.push_back("quit"); }
};

void pushWindowEvent(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    SDL_PushEvent(&e);
}

class WindowLoopTest : public testing_support::WorldTest {};

TEST_F(WindowLoopTest, MinimiseRestoreAndCloseSendTheApplicationEvents) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    auto* probe = world->createObject("Probe")->addComponent<Probe>();
    probe->each = [](Probe& p) {
        if (p.updates == 3) {
            pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
            pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
        }
        if (p.updates == 6) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    };
    WindowOptions o;
    o.width = 320;
    o.height = 180;
    o.audio = false;
    o.maxSeconds = 20;  // a safety net; the pushed close ends the run long before
    EXPECT_EQ(runWindowed(*world, o), 0);
    EXPECT_EQ(probe->events, (std::vector<std::string>{"pause", "resume", "quit"}));
    EXPECT_EQ(probe->updates, 6);
    EXPECT_TRUE(world->app().vibrator != nullptr);  // the desktop services are installed
    EXPECT_TRUE(world->app().urlOpener != nullptr);
}

TEST(RenderScaleTest, FullResolutionUpTo200DpiAndNeverBelowHalf) {
    EXPECT_FLOAT_EQ(renderScaleForDpi(0), 1.0f);  // unknown
    EXPECT_FLOAT_EQ(renderScaleForDpi(96), 1.0f);
    EXPECT_FLOAT_EQ(renderScaleForDpi(400), 0.5f);
    EXPECT_FLOAT_EQ(renderScaleForDpi(1000), 0.5f);
}

}  // namespace
