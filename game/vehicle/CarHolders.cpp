/*
 * Switches the mute flag on the scene's other audio sources and spins wheels at a speed
 * independent of frame rate.
 */
#include "game/vehicle/CarHolders.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

void CarAudioSourcesManager::MuteUnmuteSounds(bool _isMute) {
    // Rebuilt on each call from the sources present now; this object's own source is listed too,
    // but its mute flag stays untouched.
    CarAudioSources.clear();
    auto* own = getComponent<eng::AudioSource>();
    for (auto* source : world().findObjectsOfType<eng::AudioSource>()) {
        CarAudioSources.emplace_back(source);
        if (source == own) continue;
        source->mute = _isMute;
        eng::Log::info("Muting");
    }
}

void WheelSpin::onUpdate() { transform().rotate({SpinSpeed * world().time().deltaTime(), 0, 0}); }
