/*
 * Runs the boot sequence: ads first, then the objects that outlive scenes, then a timed percentage
 * that ends in loading the next scene. The percentage measures waiting, not real loading work.
 */
#include "game/core/InitializeGame.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/controls.h"
#include "game/audio/SoundManager.h"
#include "game/core/DataHolder.h"

void ensureRunLongObjects(eng::World& world) {
    // The Instance checks make repeated calls harmless.
    if (!DataHolder::Instance) world.instantiate("DataSaver");
    if (!SoundManager::Instance) world.instantiate("SoundManager");
}

void InitializeGame::onStart() {
    AdsHandler = world().findObjectOfType<AdHandler>();
    if (AdHandler* ads = AdsHandler.get()) {
        ads->LoadStartupAds();
    } else {
        eng::Log::warning("No ad handler in the boot scene; the game starts without ads");
    }
    ensureRunLongObjects(world());
    startSequence(ShowLoadingProgress());
}

eng::Sequence InitializeGame::ShowLoadingProgress() {
    for (int i = 0;; ++i) {
        // Testing above 100 lets "100%" stay visible for one wait. At 0.1 seconds per step, the
        // 101 waits take about ten seconds.
        if (i > 100) {
            world().loadScene(SceneToLoad);
            co_return;
        }
        if (loadingText) loadingText->text = std::to_string(i) + "%";
        co_await eng::Wait(loadingSpeed);
    }
}
