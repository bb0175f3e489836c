// The phone mode of the window on OpenGL ES: a 1600x720 phone at 320 DPI, played through SDL's
// touch events only. Keys and the hovering mouse do not reach the game; fingers on the consent
// question, the first-start popups and the menu's buttons take the player to the level list.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <functional>

#include "engine/platform/window_loop.h"
#include "engine/ui/controls.h"
#include "tests/phone/phone_fixture.h"

namespace {

using namespace eng;

// Runs `each` on every update, which lets a test act from inside the window loop while runWindowed
// holds the thread. `each` must be set before the first update, because calling an empty
// std::function throws.
struct Finger : Component {
    std::function<void()> each;
    void onUpdate() override { each(); }
};

// `at` is in screen units with y counted from the bottom, while SDL touch events carry fractions
// of the window. On a 1600x720 screen the point (400, 180) is sent as x 0.25 and y 0.75.
void pushFinger(Uint32 type, Vec2 at, Vec2 screen) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 5;
    e.tfinger.x = at.x / screen.x;
    e.tfinger.y = 1 - at.y / screen.y;  // SDL counts from the top
    e.tfinger.pressure = 1;
    SDL_PushEvent(&e);
}

class PhoneWindowTest : public phone_test::GameWorldTest {};

TEST_F(PhoneWindowTest, FingersThroughSdlReachTheLevelListKeysAndHoverDoNot) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    sdk::Services::of(*world).settings().consentFormAvailable = true;
    world->loadSceneNow(world->scenes().indexOf("garage-hub"));
    Finger* finger = nullptr;
    world->build([&] {
        auto* o = world->createObject("Finger");
        // The script has to outlive a scene change, since `finger` and its callback are used until
        // the loop ends.
        world->dontDestroyOnLoad(o);
        finger = o->addComponent<Finger>();
    });
    std::deque<std::string> taps{"Button Consent", "SaveButton", "BackButton", "PlayButton", "Mode1"};
    std::vector<std::string> tapped;
    bool keyReached = false, hoverReached = false, levelList = false;
    int frames = 0, wait = 20;
    bool down = false;
    Vec2 at;
    auto& input = Input::ensure(*world);
    // One tap takes two updates, a press and then a release at the same point. The first press can
    // come at the 20th update. After a release, seven updates pass idle and the eighth looks for
    // the next control, which gives the menu time to react.
    finger->each = [&] {
        ++frames;
        keyReached |= input.getKey("w");
        hoverReached |= tapped.empty() && input.mousePosition().x > 1;  // fingers move it later
        // Sent long before the first tap, so the key and hover flags have many updates in which to
        // catch a leak.
        if (frames == 3) {
            SDL_Event key{};
            key.type = SDL_KEYDOWN;
            key.key.keysym.sym = SDLK_w;
            key.key.keysym.scancode = SDL_SCANCODE_W;
            SDL_PushEvent(&key);
            SDL_Event move{};
            move.type = SDL_MOUSEMOTION;
            move.motion.x = 400;
            move.motion.y = 300;
            SDL_PushEvent(&move);
        }
        Vec2 screen = input.screenSize();
        if (down) {
            pushFinger(SDL_FINGERUP, at, screen);
            down = false;
            wait = 8;
            return;
        }
        if (--wait > 0) return;
        if (taps.empty()) {
            levelList = world->find("Level1") != nullptr;
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
            return;
        }
        auto* o = world->find(taps.front());
        // `wait` stays at or below zero here, so the lookup repeats on each update until the
        // control appears.
        if (!o) return;  // not up yet
        at = o->getComponent<RectTransform>()->screenRect(screen).center();
        pushFinger(SDL_FINGERDOWN, at, screen);
        down = true;
        tapped.push_back(taps.front());
        taps.pop_front();
    };
    WindowOptions o;
    o.audio = false;
    o.gles = true;
    o.phone = {1600, 720, 320};
    o.fixedFrameTime = 0.05f;
    o.maxSeconds = 60;
    ASSERT_EQ(runWindowed(*world, o), 0);
    EXPECT_EQ(tapped.size(), 5u);
    EXPECT_TRUE(levelList) << "the level list is open";
    EXPECT_FALSE(keyReached) << "a phone has no keyboard";
    EXPECT_FALSE(hoverReached) << "nor a hovering pointer";
    EXPECT_TRUE(world->app().screen.touchOnly);
}

}  // namespace
