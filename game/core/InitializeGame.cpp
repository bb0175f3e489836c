/*
 * Boots the game: onStart requests the startup ads if a handler exists and creates the run-long
 * objects before the counter starts; ShowLoadingProgress then opens SceneToLoad once loadingStep
 * passes 100.
 */
#include "game/core/InitializeGame.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/controls.h"
#include "game/audio/SoundManager.h"
#include "game/core/DataHolder.h"

void ensureRunLongObjects(eng::World& world) {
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
    const double start = world().time().time();
    for (;;) {
        // Computed from elapsed time, so slow frames skip percentages without lengthening the
        // wait.
        const int i = loadingStep(world().time().time() - start, loadingSpeed);
        if (i > 100) {
            world().loadScene(SceneToLoad);
            co_return;
        }
        if (loadingText) loadingText->text = std::to_string(i) + "%";
        co_await eng::NextFrame{};
    }
}

int loadingStep(double elapsed, float secondsPerStep) {
    // A step shorter than a frame passes several steps in that frame instead of one per frame.
    if (secondsPerStep <= 0) return 101;
    // The small addend offsets float rounding: 0.3 s at 0.1f per step divides to just under 3 and
    // would truncate to 2.
    return static_cast<int>(elapsed / secondsPerStep + 1e-6);
}
