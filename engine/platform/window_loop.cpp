/*
 * Runs the game in an SDL window on one thread: SDL events go into the Input, the World is
 * stepped, then sound and picture follow from its new state. Session holds what outlives a frame,
 * and its handle methods turn each event into input calls, a pause change, an application event or
 * the quit flag. Pausing is a set of reason bits, and only a change between none and some reaches
 * the input, the mixer and the World. The renderer depends on the GL context, so it is made after
 * the window, replaced together with the context and dropped before the window goes. The scale and
 * screen-metric functions at the end are plain calculations that runWindowed feeds with the
 * display's or the simulated phone's density.
 */
#include "engine/platform/window_loop.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/audio_device.h"
#include "engine/platform/gl_window.h"
#include "engine/platform/renderer.h"
#include "engine/platform/services.h"

namespace eng {

namespace {

using Clock = std::chrono::steady_clock;

// Lower-cases SDL's own key name, so the space bar becomes "space" and SDLK_a becomes "a". A key
// SDL has no name for gives an empty string.
std::string keyName(SDL_Keycode key) {
    std::string n = SDL_GetKeyName(key);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // the bytes of a non-ASCII key name can be where char is signed.
    std::transform(n.begin(), n.end(), n.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return n;
}

// The negative side of a Sint16 reaches one step further than the positive: -32768 / 32767 is
// slightly below -1, so the lower end is clamped. 32767 gives exactly 1.
float axisValue(Sint16 v) {
    return std::max(-1.0f, static_cast<float>(v) / 32767.0f);
}

// Why the game stands still; it runs again when no reason is left.
enum PauseReason : unsigned { kMinimised = 1, kBackground = 2, kUnfocused = 4 };

// Everything the loop keeps between frames.
struct Session {
    World& world;
    Input& input;
    const WindowOptions& options;
    GlWindow window;
    // Declared after the window, so it is destroyed before it, even when runWindowed returns
    // early.
    std::unique_ptr<FrameRenderer> renderer;
    AudioDevice audio;
    Haptics haptics;
    // Maps SDL's arbitrary 64-bit finger ids to small numbers for the Input. An entry lives from
    // the first event of a touch until its release, a pause or a loss of focus.
    std::map<SDL_FingerID, int> fingers;
    int nextFinger = 2;  // 0 and 1 are the mouse and its mirrored pinch finger
    // A bit set of PauseReason. Minimised and in the background is 1 | 2 = 3; restoring the window
    // leaves 2, so the game still stands still.
    unsigned pauseReasons = 0;
    bool quit = false;
    // The one controller in use; others are ignored while it is open. Session owns both this
    // handle and the sensor and closes them in its destructor.
    SDL_GameController* pad = nullptr;
    SDL_Sensor* accel = nullptr;

    Session(World& w, const WindowOptions& o) : world(w), input(Input::ensure(w)), options(o) {}
    ~Session() {
        if (pad) SDL_GameControllerClose(pad);
        if (accel) SDL_SensorClose(accel);
    }

    bool paused() const { return pauseReasons != 0; }
    bool touchOnly() const { return options.phone.active(); }
    // Converts window coordinates, with y running down, to drawable pixels with y running up. In a
    // 1280x720 window with a 2560x1440 drawable, the point (100, 50) becomes (200, 1440 - 100) =
    // (200, 1340). A window size of zero uses a factor of 1 instead of dividing by zero.
    Vec2 toPixels(float x, float y) const {
        Vec2 ws = window.windowSize(), ds = window.drawableSize();
        float sx = ws.x > 0 ? ds.x / ws.x : 1, sy = ws.y > 0 ? ds.y / ws.y : 1;
        return {x * sx, ds.y - y * sy};
    }
    // SDL gives touches as fractions of the window from its top left, so no DPI factor is needed:
    // (0.25, 0.1) on a 2000x1000 drawable is (500, 900).
    Vec2 fingerPixels(float nx, float ny) const {
        Vec2 ds = window.drawableSize();
        return {nx * ds.x, (1 - ny) * ds.y};
    }
    // Looks up a finger's number or hands out the next one. Numbers are not reused, so a new touch
    // cannot be mistaken for an earlier one even when SDL repeats its id.
    int finger(SDL_FingerID id) {
        auto it = fingers.find(id);
        if (it != fingers.end()) return it->second;
        return fingers[id] = nextFinger++;
    }
    void report(AppEvent e) const {
        if (options.onAppEvent) options.onAppEvent(e);
    }
    // Adds or removes one reason, and acts only if that changes whether the game is paused.
    // Repeated events, or a second reason on top of the first, therefore cause no second pause
    // call to the World.
    void setPaused(PauseReason reason, bool on) {
        bool was = paused();
        pauseReasons = on ? pauseReasons | reason : pauseReasons & ~reason;
        if (was == paused()) return;
        if (paused()) {
            // Releases that happen while the game stands still may never arrive, so held keys and
            // touches are let go now instead of staying down after the return.
            input.releaseAll();
            fingers.clear();
        }
        // Muted with the game: the mixer stops the device, so nothing plays in the background.
        audio.setPaused(paused());
        world.sendPause(paused());
    }
    // A phone may take the GL context away while the app is in the background (or SDL reports
    // it lost): a new one is made and every GPU copy is built again from the game's meshes,
    // textures and shaders, which the game keeps in memory.
    void restoreContext() {
        bool lost = options.loseContextOnResume || SDL_GL_GetCurrentContext() == nullptr;
        if (!lost) return;
        // The old renderer goes before its context is replaced, and the new one is made only once
        // the new context exists. If that fails, renderer stays null and quit is set, which the
        // loop checks before it draws.
        renderer.reset();
        if (!window.recreateContext()) {
            Log::error("The OpenGL context could not be made again; closing");
            quit = true;
            return;
        }
        renderer = std::make_unique<FrameRenderer>();
        Log::info("OpenGL context rebuilt after the return to the foreground");
        report(AppEvent::ContextRestored);
    }
    void handle(const SDL_Event& e);
    void handleWindow(const SDL_WindowEvent& e);
    void handleKey(const SDL_KeyboardEvent& e);
};

void Session::handleWindow(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            setPaused(kMinimised, true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            setPaused(kMinimised, false);
            break;
        // Input is released whether or not the loss of focus pauses the game, since a key let go
        // over another window sends no key-up here.
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // A phone loses focus under the notification shade or a system dialog: the game
            // stands still and is muted until it comes back. A desktop window keeps running.
            input.releaseAll();
            fingers.clear();
            if (options.pauseWhenUnfocused) setPaused(kUnfocused, true);
            report(AppEvent::FocusLost);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // Needs no check of pauseWhenUnfocused: clearing a bit that was not set changes
            // nothing and setPaused returns early.
            setPaused(kUnfocused, false);
            report(AppEvent::FocusGained);
            break;
        default:
            break;
    }
}

void Session::handleKey(const SDL_KeyboardEvent& e) {
    // On a phone the only key is the system back button.
    if (touchOnly()) {
        if (e.keysym.scancode == SDL_SCANCODE_AC_BACK) input.key("escape", e.type == SDL_KEYDOWN);
        return;
    }
    // Key repeat is excluded so that holding F11 switches the mode once instead of flickering
    // between both. The press is used up here and does not reach the game.
    if (e.type == SDL_KEYDOWN && e.keysym.sym == SDLK_F11 && !e.repeat) {
        window.toggleFullscreen();
        return;
    }
    input.key(keyName(e.keysym.sym), e.type == SDL_KEYDOWN);
}

void Session::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            quit = true;
            break;
        case SDL_APP_TERMINATING:
            quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            // Everything the player has is on disk before this returns: the game's pause
            // handlers save the record, the preference store writes through.
            setPaused(kBackground, true);
            report(AppEvent::Background);
            break;
        // Comes after WILLENTERBACKGROUND; the bit is then already set, so this does nothing more.
        // It still pauses the game if the earlier event was not handled.
        case SDL_APP_DIDENTERBACKGROUND:
            setPaused(kBackground, true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            // The context comes first, so the World's resume handlers run with a working renderer.
            // When rebuilding fails, the pause is still lifted, but the quit flag ends the loop
            // before another frame.
            restoreContext();
            setPaused(kBackground, false);
            report(AppEvent::Foreground);
            break;
        case SDL_APP_LOWMEMORY:
            Log::warning("The system is low on memory; freeing GPU copies nothing uses");
            // The check matters because renderer is null after a failed context rebuild, while
            // events already queued are still handled.
            if (renderer) renderer->collectUnused();
            report(AppEvent::LowMemory);
            break;
        case SDL_WINDOWEVENT:
            handleWindow(e.window);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(e.key);
            break;
        case SDL_TEXTINPUT:
            if (!touchOnly()) input.textEntered(e.text.text);
            break;
        case SDL_MOUSEMOTION:
            // A phone has no pointer hovering: the mouse arrives as touches only.
            if (!touchOnly() && e.motion.which != SDL_TOUCH_MOUSEID)
                input.mouseMove(toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also sends mouse events made up from touches, marked SDL_TOUCH_MOUSEID. They are
            // skipped because the finger events below already report the same touch, which would
            // otherwise count twice.
            if (touchOnly() || e.button.which == SDL_TOUCH_MOUSEID) break;
            // Left is 0 and right is 1; the middle button and any extra ones share 2.
            int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            // The position is set before the button, so the click lands where it happened even if
            // no motion event came first.
            input.mouseMove(toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            input.mouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEWHEEL:
            if (!touchOnly()) input.mouseWheel({e.wheel.preciseX, e.wheel.preciseY});
            break;
        case SDL_FINGERDOWN:
            input.touchDown(finger(e.tfinger.fingerId), fingerPixels(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            input.touchMove(finger(e.tfinger.fingerId), fingerPixels(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            input.touchUp(finger(e.tfinger.fingerId), fingerPixels(e.tfinger.x, e.tfinger.y));
            // Erased only after touchUp, which needs the number this touch had from its start.
            fingers.erase(e.tfinger.fingerId);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // In this event "which" is a device index, as SDL_GameControllerOpen expects. In the
            // removal event it is a joystick instance id, hence the different comparison there. A
            // failed open leaves pad null, so the next controller added is tried.
            if (!pad) pad = SDL_GameControllerOpen(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (pad && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == e.cdevice.which) {
                SDL_GameControllerClose(pad);
                pad = nullptr;
                // Buttons held while the controller is unplugged send no release, so they would
                // stay pressed.
                input.releaseAll();
            }
            break;
        case SDL_CONTROLLERAXISMOTION: {
            float v = axisValue(e.caxis.value);
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    input.controllerAxis("leftx", v);
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    // SDL's stick axes grow downwards; the sign is turned so that pushing up is
                    // positive. The triggers run from 0 to 1 and stay as they are.
                    input.controllerAxis("lefty", -v);
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTX:
                    input.controllerAxis("rightx", v);
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTY:
                    input.controllerAxis("righty", -v);
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                    input.controllerAxis("lefttrigger", v);
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    input.controllerAxis("righttrigger", v);
                    break;
                default:
                    break;
            }
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // Uses SDL's button numbers as names: SDL_CONTROLLER_BUTTON_A is 0 and arrives as
            // "joystick button 0".
            input.key("joystick button " + std::to_string(e.cbutton.button),
                      e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_SENSORUPDATE:
            if (accel && e.sensor.which == SDL_SensorGetInstanceID(accel))
                // Reported in m/s² as the push on the device; the game reads gravity in g.
                input.sensorAcceleration({-e.sensor.data[0] / SDL_STANDARD_GRAVITY,
                                          -e.sensor.data[1] / SDL_STANDARD_GRAVITY,
                                          -e.sensor.data[2] / SDL_STANDARD_GRAVITY});
            break;
        default:
            break;
    }
}

}  // namespace

// Scales by 200 / dpi beyond 200: 250 DPI gives 0.8, and 440 gives 0.45, raised to 0.5. An unknown
// density of 0 takes the first branch, so there is no division by zero.
float renderScaleForDpi(float dpi) {
    if (dpi <= 200) return 1.0f;
    return std::clamp(200.0f / dpi, 0.5f, 1.0f);
}

// The result multiplies the DPI scale, so the product can fall below one half: 440 DPI at level 0
// draws at 0.5 * 0.7 = 0.35. Negative levels count as 0.
float renderScaleForQuality(int level) {
    if (level <= 0) return 0.7f;
    if (level == 1) return 0.85f;
    return 1.0f;
}

// Works out the metrics from size and density alone. 2340x1080 at 440 DPI has dp = 2.75 and a
// ratio of 2.17, so the side insets are 88 pixels and the bottom one 44. 1920x1080 has a ratio of
// 1.78 and gets no insets. An inactive phone returns the default metrics.
ScreenMetrics phoneScreenMetrics(const PhoneScreen& phone) {
    ScreenMetrics m;
    if (!phone.active()) return m;
    m.dpi = phone.dpi > 0 ? phone.dpi : 160;
    m.touchOnly = true;
    // 9 mm: about the width of a thumb's contact, the smallest control a player hits reliably.
    m.minControlMm = 9;
    float dp = m.dpi / 160;  // Android's density-independent pixel
    // The longer side counts as the width, so a size given upright yields the same insets.
    float w = static_cast<float>(std::max(phone.width, phone.height));
    float h = static_cast<float>(std::min(phone.width, phone.height));
    if (w / h >= 1.9f) {
        // A tall phone held sideways: a camera cut-out at one short edge (either, as the
        // phone turns) and the gesture bar along the bottom.
        m.insetLeft = m.insetRight = std::round(32 * dp);
        m.insetBottom = std::round(16 * dp);
    }
    return m;
}

int runWindowed(World& world, const WindowOptions& o) {
    // Tells SDL that the program has its own main; it has to come before SDL is initialised.
    SDL_SetMainReady();
    Session s(world, o);
    WindowSpec windowSpec;
    windowSpec.title = o.title;
    windowSpec.width = o.phone.active() ? o.phone.width : o.width;
    windowSpec.height = o.phone.active() ? o.phone.height : o.height;
    windowSpec.fullscreen = o.fullscreen;
    windowSpec.gles = o.gles;
    // The only early exit: the World has not been stepped yet and gets no quit call.
    if (!s.window.create(windowSpec)) return 1;
    Log::info("Drawing with " + s.window.contextVersion());
    s.renderer = std::make_unique<FrameRenderer>();
    float dpiScale = renderScaleForDpi(s.window.displayDpi());
    if (o.phone.active()) {
        world.app().screen = phoneScreenMetrics(o.phone);
        // The simulated phone's density replaces that of the real display, so the 3D scene is
        // drawn as coarsely as on the phone.
        dpiScale = renderScaleForDpi(world.app().screen.dpi);
        // The desktop mouse stands in for a finger: SDL turns it into touch events.
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
        s.input.mouseAsTouch = false;
        char line[128];
        std::snprintf(line, sizeof line, "Phone screen %dx%d at %.0f DPI, touch only", o.phone.width,
                      o.phone.height, world.app().screen.dpi);
        Log::info(line);
    }
    if (o.audio) s.audio.open();
    // SDL announces controllers that are already plugged in with the same added event as later
    // ones, so the loop opens them and no search is needed here. Sensors are not opened that way
    // and are looked up below, where the first accelerometer is taken.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
    for (int i = 0; i < SDL_NumSensors(); ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            s.accel = SDL_SensorOpen(i);
            break;
        }
    s.haptics.open();
    s.haptics.install(world.app());

    int rc = 0;
    long frames = 0;
    auto started = Clock::now();
    auto last = started;
    while (!s.quit) {
        SDL_Event e;
        // Handles one event per pass and otherwise sleeps up to 200 ms, so a paused game uses
        // hardly any processor time. Moving "last" along keeps the time away out of the next
        // frame's step.
        if (s.paused()) {
            // Minimised or in the background: no updates, no clock; wake for the next event.
            if (SDL_WaitEventTimeout(&e, 200)) s.handle(e);
            last = Clock::now();
            continue;
        }
        while (SDL_PollEvent(&e)) s.handle(e);
        // An event just handled may have ended or paused the game; the frame is then skipped,
        // which also keeps a null renderer from being used.
        if (s.quit || s.paused()) continue;

        auto frameStart = Clock::now();
        // A measured step is capped at one second: after a stall of 5 seconds the game moves on by
        // 1. A fixed frame time ignores the clock, so runs step alike on slow and fast machines.
        float dt = o.fixedFrameTime > 0
                       ? o.fixedFrameTime
                       : std::min(1.0f, std::chrono::duration<float>(frameStart - last).count());
        last = frameStart;
        Vec2 px = s.window.drawableSize();
        // Set each frame before the step, because the window may have been resized by the events
        // above.
        s.input.setScreenSize(px);
        world.step(dt);
        ++frames;
        if (world.app().quitRequested()) break;
        s.audio.update(world);
        if (world.time().sleepTimeout == SleepTimeout::NeverSleep)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();

        int w = static_cast<int>(px.x), h = static_cast<int>(px.y);
        auto& renderer = *s.renderer;
        // Worked out anew each frame, so a change of quality level shows at once. A scale given in
        // the options replaces both the DPI and the quality factor.
        renderer.renderScale =
            o.renderScale > 0 ? o.renderScale : dpiScale * renderScaleForQuality(world.app().qualityLevel);
        renderer.render(world, w, h);
        double gameTime = world.time().unscaledTime();
        if (!o.screenshotPath.empty() && gameTime >= o.screenshotAfter) {
            // Read before the swap, since the back buffer's contents are undefined after it. A
            // failed save turns the exit code to 1, and the loop ends either way.
            if (savePng(o.screenshotPath, w, h, renderer.readPixels(w, h))) {
                Log::info("Screenshot saved to " + o.screenshotPath);
            } else {
                Log::error("Could not write the screenshot " + o.screenshotPath);
                rc = 1;
            }
            break;
        }
        s.window.swap();
        if (o.maxSeconds > 0 && gameTime >= o.maxSeconds) break;

        // Frame pacing: the game's target rate, else 60 frames per second.
        if (o.fixedFrameTime > 0) continue;
        // A target of zero or less means 60. The clamp keeps the frame budget between 1 and 100
        // ms, so a target of 5 runs at 10 frames per second.
        int target = world.time().targetFrameRate > 0 ? world.time().targetFrameRate : 60;
        auto budget = std::chrono::duration<double>(1.0 / std::clamp(target, 10, 1000));
        // Counts from the start of the frame and so includes any wait inside the swap. At 60
        // frames per second the budget is 16.7 ms; after 6 ms of work the thread sleeps about
        // 10.7.
        auto spent = Clock::now() - frameStart;
        if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
    // Reached from each way out of the loop, while renderer and audio still exist for the game's
    // quit handlers.
    world.sendQuit();
    s.renderer.reset();  // while its context is current
    s.audio.close();
    // Includes time spent paused, so a long stay in the background lowers the logged rate.
    double wall = std::chrono::duration<double>(Clock::now() - started).count();
    if (wall > 0 && frames > 0) {
        char line[96];
        std::snprintf(line, sizeof line, "Window closed after %ld frames (%.1f frames per second)", frames,
                      frames / wall);
        Log::info(line);
    }
    return rc;
}

}  // namespace eng
