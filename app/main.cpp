// sidestreet: the game's executable. Sets up the World, registers the game's scenes and
// templates, and runs either the window or the headless loop.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/options.h"
#include "app/window_mode.h"
#include "engine/audio/audio.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "scenes/scene_list.h"

namespace {

char timeText[32];

int runHeadless(eng::World& world, const AppOptions& o) {
    double seconds = o.seconds > 0 ? o.seconds : 10.0;
    // Game time is scaled time; a paused game (time scale 0) still ends on real time.
    while (world.time().unscaledTime() + 1e-9 < seconds && !world.app().quitRequested())
        world.step(o.frameTime);
    world.sendQuit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    AppOptions o = parseOptions(argc, argv);
    if (o.help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }
    if (!o.error.empty()) {
        std::fprintf(stderr, "sidestreet: %s\n\n%s", o.error.c_str(), usage().c_str());
        return 2;
    }

    // One running game per data folder: two would each write their own progress over the
    // other's. The lock goes with the process, however it ends.
    const std::string dataDir = dataFolderFor(o, eng::kPhoneBuild, phoneDataFolder);
    eng::files::FolderLock folderLock;
    std::string lockError;
    if (!folderLock.acquire(dataDir, "sidestreet.lock", &lockError)) {
        std::fprintf(stderr, "sidestreet: cannot start: %s\n", lockError.c_str());
        return 3;
    }

    eng::WorldConfig cfg;
    cfg.persistentDataPath = dataDir;
    cfg.assetsPath = o.assetsDir;
    cfg.randomSeed = o.seed;
    eng::World world(cfg);
    if (eng::kPhoneBuild) world.setAssetReader(phoneAssetReader(world.assetsPath()));
    world.addSystem<eng::AudioSystem>();
    eng::Input::ensure(world);  // fed by the window; empty (no touches, no keys) headless
    if (!o.script.empty()) {
        auto& script = world.addSystem<eng::InputScript>();
        // A phone has only the touch screen: the script's presses are fingers on it.
        script.throughTouches = o.phoneWidth > 0;
        if (!script.load(o.script)) {
            std::fprintf(stderr, "sidestreet: cannot play the script %s\n", o.script.c_str());
            return 2;
        }
    }

    eng::Log::setPrefix([&world] {
        std::snprintf(timeText, sizeof timeText, "[%8.3f] ", world.time().time());
        return std::string(timeText);
    });
    world.onSceneLoaded([&world](const std::string& name, int index) {
        std::printf("[%8.3f] scene loaded: %s (build index %d)\n", world.time().time(), name.c_str(), index);
        std::fflush(stdout);
    });

    scenes::registerAll(world, o.settings);
    if (world.scenes().count() == 0) {
        std::fprintf(stderr, "sidestreet: no scenes registered\n");
        return 1;
    }
    std::string start =
        o.scene.empty() ? (o.headless ? scenes::kHeadlessStartScene : std::string()) : o.scene;
    int startIndex = start.empty() ? 0 : world.scenes().indexOf(start);
    if (startIndex < 0) {
        std::fprintf(stderr, "sidestreet: unknown scene %s\n", start.c_str());
        return 2;
    }
    world.loadSceneNow(startIndex);

    int rc = o.headless ? runHeadless(world, o) : runWindowMode(world, o);
    eng::Log::setPrefix(nullptr);
    return rc;
}
