#pragma once
// The secondary ad service, local: initialise with a game identifier, then load and show
// placements; the answers come to listener interfaces on the main thread. A shown placement
// is an AdPlayer overlay: closing it before the countdown ends completes it as skipped.
#include <string>

#include "engine/sdk/listener.h"

namespace eng {
class World;
}

namespace sdk::secondary {

enum class InitializationError { Unknown, InternalError, InvalidArgument, AdBlockerDetected };
enum class LoadError { Unknown, InitializeFailed, InternalError, InvalidArgument, NoFill, Timeout };
enum class ShowError {
    NotInitialized,
    NotReady,
    VideoPlayerError,
    InvalidArgument,
    NoConnection,
    AlreadyShowing,
    InternalError,
};
enum class ShowCompletionState { Skipped, Completed, Unknown };

// The error names as the service reports them ("NO_FILL", "NOT_READY", ...).
std::string toString(InitializationError e);
std::string toString(LoadError e);
std::string toString(ShowError e);
std::string toString(ShowCompletionState s);

class InitializationListener : public virtual Listener {
  public:
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(InitializationError error, const std::string& message) = 0;
};

class LoadListener : public virtual Listener {
  public:
    virtual void OnSecondaryAdLoaded(const std::string& placementId) = 0;
    virtual void OnSecondaryFailedToLoad(const std::string& placementId, LoadError error,
                                         const std::string& message) = 0;
};

class ShowListener : public virtual Listener {
  public:
    virtual void OnSecondaryShowFailure(const std::string& placementId, ShowError error,
                                        const std::string& message) = 0;
    virtual void OnSecondaryShowStart(const std::string& placementId) = 0;
    virtual void OnSecondaryShowClick(const std::string& placementId) = 0;
    virtual void OnSecondaryShowComplete(const std::string& placementId, ShowCompletionState state) = 0;
};

class Advertisement {
  public:
    static void initialize(eng::World& world, const std::string& gameId, bool testMode,
                           InitializationListener* listener);
    static bool isInitialized(eng::World& world);
    static bool isTestMode(eng::World& world);
    static void load(eng::World& world, const std::string& placementId, LoadListener* listener);
    static bool isLoaded(eng::World& world, const std::string& placementId);
    static void show(eng::World& world, const std::string& placementId, ShowListener* listener);
};

}  // namespace sdk::secondary
