/*
 * Keeps, per World, whether the partner service is initialised and which placements hold an ad,
 * and turns each request into listener calls. A placement goes through initialize, load and show
 * in that order; a step taken too early is answered with an error. Outcomes are decided when the
 * request is made, while state changes and listener calls wait in the Services queue. Showing uses
 * up the loaded ad and hands the screen to an AdPlayer, whose callbacks report clicks and the way
 * it ended.
 */
#include "engine/sdk/secondary_ads.h"

#include <set>

#include "engine/core/world.h"
#include "engine/sdk/overlay.h"
#include "engine/sdk/services.h"

namespace sdk::secondary {

namespace {

constexpr const char* kService = "secondary";

// The service's own state, one per World.
struct State : eng::WorldSystem {
    bool initialized = false;
    bool initializing = false;
    bool testMode = false;
    // Placements with an ad ready. Being a set, it holds one ad per placement: loading the same
    // one twice still allows a single show.
    std::set<std::string> loaded;
};

// Created on first use, so a query made before initialize finds the defaults: not initialised,
// nothing loaded.
State& state(eng::World& world) {
    if (auto* s = world.system<State>()) return *s;
    return world.addSystem<State>();
}

// Calls `fn(listener)` from the pump if the listener still lives.
template <class L, class F>
void deliver(Services& s, L* listener, F fn, float delay = 0) {
    if (!listener) return;
    std::weak_ptr<bool> alive = listener->aliveToken();
    s.post(
        [alive, listener, fn] {
            if (alive.lock()) fn(listener);
        },
        delay);
}

}  // namespace

std::string toString(InitializationError e) {
    switch (e) {
        case InitializationError::InternalError:
            return "INTERNAL_ERROR";
        case InitializationError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case InitializationError::AdBlockerDetected:
            return "AD_BLOCKER_DETECTED";
        default:
            return "UNKNOWN";
    }
}

std::string toString(LoadError e) {
    switch (e) {
        case LoadError::InitializeFailed:
            return "INITIALIZE_FAILED";
        case LoadError::InternalError:
            return "INTERNAL_ERROR";
        case LoadError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case LoadError::NoFill:
            return "NO_FILL";
        case LoadError::Timeout:
            return "TIMEOUT";
        default:
            return "UNKNOWN";
    }
}

std::string toString(ShowError e) {
    switch (e) {
        case ShowError::NotInitialized:
            return "NOT_INITIALIZED";
        case ShowError::NotReady:
            return "NOT_READY";
        case ShowError::VideoPlayerError:
            return "VIDEO_PLAYER_ERROR";
        case ShowError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case ShowError::NoConnection:
            return "NO_CONNECTION";
        case ShowError::AlreadyShowing:
            return "ALREADY_SHOWING";
        // ShowError has no Unknown member, so InternalError and any value outside the enum share
        // this name.
        default:
            return "INTERNAL_ERROR";
    }
}

std::string toString(ShowCompletionState s) {
    switch (s) {
        case ShowCompletionState::Skipped:
            return "SKIPPED";
        case ShowCompletionState::Completed:
            return "COMPLETED";
        default:
            return "UNKNOWN";
    }
}

// An empty game identifier, a missing network or the failure setting each make it fail. The result
// arrives after the load latency; until then isInitialized() keeps its former value, while
// isTestMode() changes at once.
void Advertisement::initialize(eng::World& world, const std::string& gameId, bool testMode,
                               InitializationListener* listener) {
    auto& s = Services::of(world);
    auto& st = state(world);
    s.record(kService, testMode ? "initialize-test" : "initialize", gameId);
    st.testMode = testMode;
    st.initializing = true;
    bool fails = s.settings().secondaryInitFails || !s.networkReachable() || gameId.empty();
    eng::World* w = &world;
    // Posted ahead of the listener's answer with the same delay. Services breaks ties by posting
    // order, so isInitialized() is already up to date when OnInitializationComplete runs.
    s.post(
        [w, fails] {
            auto& st = state(*w);
            st.initializing = false;
            st.initialized = !fails;
        },
        s.settings().loadLatency);
    deliver(
        s, listener,
        [fails, gameId, offline = !s.networkReachable()](InitializationListener* l) {
            if (!fails) return l->OnInitializationComplete();
            // Checked before the network, so an empty identifier is reported as InvalidArgument
            // even when the device is also offline.
            if (gameId.empty())
                return l->OnInitializationFailed(InitializationError::InvalidArgument,
                                                 "The game identifier is empty.");
            l->OnInitializationFailed(InitializationError::InternalError,
                                      offline ? "The device is offline." : "The service could not start.");
        },
        s.settings().loadLatency);
}

bool Advertisement::isInitialized(eng::World& world) {
    return state(world).initialized;
}
bool Advertisement::isTestMode(eng::World& world) {
    return state(world).testMode;
}
bool Advertisement::isLoaded(eng::World& world, const std::string& p) {
    return state(world).loaded.count(p) > 0;
}

void Advertisement::load(eng::World& world, const std::string& placementId, LoadListener* listener) {
    auto& s = Services::of(world);
    s.record(kService, "load", placementId);
    eng::World* w = &world;
    // This refusal has no latency: the listener hears it at the next pump. No load decision is
    // made, so a scripted answer is not used up.
    if (!state(world).initialized) {
        deliver(s, listener, [placementId](LoadListener* l) {
            l->OnSecondaryFailedToLoad(placementId, LoadError::InitializeFailed,
                                       "The service is not initialised.");
        });
        return;
    }
    // Decided once and captured by both callbacks, so the stored state and the listener's answer
    // agree.
    auto result = s.decideLoad(kind::kSecondary);
    // Goes into the queue first, so isLoaded() is true by the time OnSecondaryAdLoaded runs and
    // the listener may call show() from there.
    s.post(
        [w, placementId, result] {
            if (result == Services::LoadResult::Filled) state(*w).loaded.insert(placementId);
        },
        s.settings().loadLatency);
    deliver(
        s, listener,
        [placementId, result](LoadListener* l) {
            switch (result) {
                case Services::LoadResult::Filled:
                    return l->OnSecondaryAdLoaded(placementId);
                case Services::LoadResult::NoFill:
                    return l->OnSecondaryFailedToLoad(placementId, LoadError::NoFill, "No ad to show.");
                case Services::LoadResult::NoNetwork:
                    return l->OnSecondaryFailedToLoad(placementId, LoadError::Timeout,
                                                      "The device is offline.");
                // Covers LoadResult::Failed, which comes from a scripted answer or from the
                // settings.
                default:
                    return l->OnSecondaryFailedToLoad(placementId, LoadError::InternalError,
                                                      "The load failed.");
            }
        },
        s.settings().loadLatency);
}

// The checks run from the most basic to the most specific and the first that fails picks the
// error: with no initialisation and nothing loaded, the listener gets NotInitialized, not
// NotReady.
void Advertisement::show(eng::World& world, const std::string& placementId, ShowListener* listener) {
    auto& s = Services::of(world);
    auto& st = state(world);
    s.record(kService, "show", placementId);
    auto fail = [&](ShowError e, const std::string& message) {
        deliver(s, listener, [placementId, e, message](ShowListener* l) {
            l->OnSecondaryShowFailure(placementId, e, message);
        });
    };
    if (!st.initialized) return fail(ShowError::NotInitialized, "The service is not initialised.");
    if (!st.loaded.count(placementId)) return fail(ShowError::NotReady, "The placement has no ad loaded.");
    if (s.fullScreenBusy())
        return fail(ShowError::AlreadyShowing, "Another full-screen ad or form is showing.");
    if (s.settings().failsOpen(kind::kSecondary))
        return fail(ShowError::VideoPlayerError, "The ad could not play.");
    // Removed only after every check has passed, so a refused show keeps the ad for another try.
    // From here on the placement must be loaded again before its next show.
    st.loaded.erase(placementId);

    AdPlayer::Callbacks cb;
    cb.clicked = [&s, listener, placementId] {
        deliver(s, listener, [placementId](ShowListener* l) { l->OnSecondaryShowClick(placementId); });
    };
    // The game resumes as soon as the player closes, while the listener's completion waits for the
    // pump. Watching to the end gives Completed, closing earlier gives Skipped.
    cb.closed = [&s, listener, placementId](bool watched) {
        s.returnToForeground();
        auto state = watched ? ShowCompletionState::Completed : ShowCompletionState::Skipped;
        deliver(s, listener,
                [placementId, state](ShowListener* l) { l->OnSecondaryShowComplete(placementId, state); });
    };
    std::string title = std::string(st.testMode ? "Test ad" : "Advertisement") + " - partner network";
    auto* player = AdPlayer::create(world, title, s.settings().adSeconds, false, cb);
    // Registered before the pause is sent, so the services already count as busy when components
    // are told.
    s.setCurrent(player->dialog());
    s.enterBackground();
    deliver(s, listener, [placementId](ShowListener* l) { l->OnSecondaryShowStart(placementId); });
}

}  // namespace sdk::secondary
