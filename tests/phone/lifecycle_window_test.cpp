// The app lifecycle as a phone delivers it, in the window on OpenGL ES, in the middle of a
// checkpoint level of the real gameplay scene: when the background event returns, the record
// and the preferences are on disk; the game clock stands still while in the background; the
// GL context is thrown away on the way back and the picture drawn afterwards is the one a
// fresh context draws of the same moment.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "engine/core/files.h"
#include "engine/platform/gl_window.h"
#include "engine/platform/renderer.h"
#include "engine/platform/window_loop.h"
#include "game/core/SaveFileCodec.h"
#include "game/gameplay/UIManager_Pro.h"
#include "tests/phone/phone_fixture.h"

namespace {

using namespace eng;

struct Probe : Component {
    std::function<void(Probe&)> each;
    int updates = 0;
    std::vector<bool> pauses;
    void onUpdate() override {
        ++updates;
        if (each) each(*this);
    }
    void onApplicationPause(bool paused) override { pauses.push_back(paused); }
};

void pushWindowEvent(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    SDL_PushEvent(&e);
}

void push(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

class LifecycleWindowTest : public phone_test::GameWorldTest {};

TEST_F(LifecycleWindowTest, BackgroundMidLevelSavesFreezesTheClockAndSurvivesContextLoss) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    constexpr int kW = 800, kH = 450;
    world->prefs().setInt("QualitySet", 2);  // the shadow map and particles are rebuilt too
    startGameplay(ModeTypes::CheckPoint, 1, {kW, kH});
    Probe* probe = nullptr;
    world->build([&] { probe = world->createObject("Probe")->addComponent<Probe>(); });

    double timeAtBackground = -1, timeAtForeground = -1, firstFrameBack = -1;
    bool recordOnDisk = false, prefsOnDisk = false, levelRunning = false;
    int backgroundedAt = -1;
    probe->each = [&](Probe& p) {
        auto* hud = UIManager_Pro::Instance;
        if (backgroundedAt < 0 && p.updates >= 10 && hud && hud->GameGoing) {
            levelRunning = true;
            // Changed in memory only: the pause must be what writes it.
            DataHolder::Instance->GData.Currency = 4321;
            world->prefs().setFloat("MusicPlay", 0.25f);
            backgroundedAt = p.updates;
            push(SDL_APP_WILLENTERBACKGROUND);
            push(SDL_APP_DIDENTERBACKGROUND);
        } else if (backgroundedAt >= 0 && firstFrameBack < 0 && timeAtForeground >= 0) {
            firstFrameBack = world->time().time();
        }
    };
    WindowOptions o;
    o.width = kW;
    o.height = kH;
    o.audio = false;
    o.gles = true;
    o.renderScale = 1;
    o.loseContextOnResume = true;
    std::string shot = dataPath + "/after.png";
    o.screenshotPath = shot;
    o.screenshotAfter = 2.0;
    o.maxSeconds = 20;
    std::vector<AppEvent> events;
    o.onAppEvent = [&](AppEvent e) {
        if (e != AppEvent::FocusGained && e != AppEvent::FocusLost) events.push_back(e);  // the desktop's own
        if (e == AppEvent::Background) {
            timeAtBackground = world->time().time();
            if (auto bytes = files::readFile(files::join(dataPath, "save.data")))
                recordOnDisk = savefile::decode(*bytes).data.Currency == 4321;
            if (auto text = files::readText(world->prefs().filePath()))
                prefsOnDisk =
                    text->find("MusicPlay") != std::string::npos && text->find("0.25") != std::string::npos;
            // Half a second in the background, then back.
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            push(SDL_APP_DIDENTERFOREGROUND);
        }
        if (e == AppEvent::Foreground) timeAtForeground = world->time().time();
    };
    LogCapture log;
    ASSERT_EQ(runWindowed(*world, o), 0);

    EXPECT_TRUE(levelRunning) << "the level clock was running when the app left";
    EXPECT_TRUE(recordOnDisk) << "the record was on disk when the background event returned";
    EXPECT_TRUE(prefsOnDisk) << "the preferences were on disk when the background event returned";
    EXPECT_EQ(events,
              (std::vector<AppEvent>{AppEvent::Background, AppEvent::ContextRestored, AppEvent::Foreground}));
    EXPECT_DOUBLE_EQ(timeAtForeground, timeAtBackground) << "no game time passed in the background";
    EXPECT_LT(firstFrameBack - timeAtBackground, 0.1) << "the first frame back does not catch up";
    EXPECT_TRUE(log.contains("OpenGL context rebuilt"));
    EXPECT_EQ(world->activeSceneName(), "GamePlay");

    // The screenshot came from the rebuilt context; a fresh one draws the same moment.
    int w = 0, h = 0;
    auto png = files::readFile(shot);
    ASSERT_TRUE(png) << "no screenshot";
    GlWindow fresh;
    WindowSpec setup;
    setup.width = kW;
    setup.height = kH;
    setup.vsync = false;
    setup.gles = true;
    ASSERT_TRUE(fresh.create(setup));
    FrameRenderer renderer;
    renderer.render(*world, kW, kH);
    auto expected = renderer.readPixels(kW, kH);
    int n = 0;
    unsigned char* after = stbi_load_from_memory(png->data(), static_cast<int>(png->size()), &w, &h, &n, 4);
    ASSERT_NE(after, nullptr);
    ASSERT_EQ(w, kW);
    ASSERT_EQ(h, kH);
    long differing = 0;
    for (size_t i = 0; i < expected.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(expected[i + c] - after[i + c]) > 24) {
                ++differing;
                break;
            }
    stbi_image_free(after);
    EXPECT_LT(differing, kW * kH / 200) << "the rebuilt context draws the whole picture";
}

// A phone loses focus under the notification shade: the game stands still until it comes back.
// A desktop window (phone mode included) keeps running when another window takes the focus.
TEST_F(LifecycleWindowTest, FocusLossPausesOnAPhoneOnly) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    for (bool phone : {true, false}) {
        SCOPED_TRACE(phone ? "phone" : "desktop");
        makeWorld();
        Probe* probe = world->createObject("Probe")->addComponent<Probe>();
        double lostAt = -1, gainedAt = -1;
        probe->each = [&](Probe& p) {
            if (p.updates == 3) pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
            if (p.updates == 8) {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            }
        };
        WindowOptions o;
        o.width = 320;
        o.height = 180;
        o.audio = false;
        o.pauseWhenUnfocused = phone;
        o.fixedFrameTime = 0.02f;
        o.maxSeconds = 20;
        o.onAppEvent = [&](AppEvent e) {
            // (The X server may move the focus too; every loss is answered by a return.)
            if (e == AppEvent::FocusLost) {
                if (lostAt < 0 && probe->updates >= 3) lostAt = world->time().time();  // ours
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
            }
            if (e == AppEvent::FocusGained && lostAt >= 0 && gainedAt < 0 && probe->updates >= 3)
                gainedAt = world->time().time();
        };
        ASSERT_EQ(runWindowed(*world, o), 0);
        ASSERT_GE(lostAt, 0);
        ASSERT_FALSE(probe->pauses.empty() && phone) << "the phone paused";
        if (phone) {
            EXPECT_TRUE(probe->pauses.front());
            EXPECT_FALSE(probe->pauses.back()) << "and resumed";
            EXPECT_DOUBLE_EQ(gainedAt, lostAt) << "no frame ran in between";
        }
        // A desktop window runs on: the run above ended through its own frames.
        EXPECT_GE(probe->updates, 8);
    }
}

}  // namespace
