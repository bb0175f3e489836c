/*
 * Plays the game's music and short effects through audio sources found on its own object, and sets
 * their volumes from the save record. The first instance claims the static pointer and survives
 * scene changes, while later ones destroy themselves. Sources are bound by position when the
 * object is created, and the play calls quietly do nothing if theirs is absent. Volumes are also
 * pushed to the separate music player when one exists.
 */
#include "game/audio/SoundManager.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/audio/MusicPlayers.h"
#include "game/core/DataHolder.h"

SoundManager* SoundManager::Instance = nullptr;

void SoundManager::onCreate() {
    if (Instance && Instance != this) {
        // Takes the whole object down, not just this component. Returning at once leaves the
        // static pointer and the first instance's sources untouched.
        world().destroyNow(&gameObject());
        return;
    }
    Instance = this;
    world().dontDestroyOnLoad(&gameObject());
    Sources.clear();
    for (auto* s : gameObject().getComponents<eng::AudioSource>()) Sources.emplace_back(s);
    if (Sources.size() < 3)
        eng::Log::error("SoundManager needs three audio sources on its object, found " +
                        std::to_string(Sources.size()));
    // A slot without a source becomes null, so two sources still give music and effects but no
    // third volume carrier.
    MusicSource = Sources.size() > 0 ? Sources[0] : nullptr;
    SFXSource = Sources.size() > 1 ? Sources[1] : nullptr;
    MasterSFX = Sources.size() > 2 ? Sources[2] : nullptr;
}

void SoundManager::onDestroy() {
    // A duplicate being destroyed also passes through here; the test stops it from clearing the
    // surviving instance's pointer.
    if (Instance == this) Instance = nullptr;
}

void SoundManager::PlayMusic(eng::ClipRef clip) {
    eng::AudioSource* music = MusicSource.get();
    if (!music) return;
    // Stopping before the swap makes a repeated request for the same clip start over.
    music->stop();
    music->clip = std::move(clip);
    music->play();
}

void SoundManager::PlaySFX(eng::ClipRef clip) {
    if (eng::AudioSource* sfx = SFXSource.get(); sfx && clip) sfx->playOneShot(std::move(clip));
}

void SoundManager::PlayCoinSFX() {
    PlaySFX(CoinCollectionClip);
    vibrateIfWanted();
}

void SoundManager::PlayDiamondSFX() {
    PlaySFX(DiamondCollectionClip);
    vibrateIfWanted();
}

void SoundManager::PlayFailSFX() {
    PlaySFX(FailClip);
    vibrateIfWanted();
}

void SoundManager::vibrateIfWanted() {
    // Depends only on the saved setting, so the phone vibrates even when the effect's clip is
    // unset.
    if (DataHolder::Instance && DataHolder::Instance->GData.UseVibration) world().app().vibrate();
}

void SoundManager::onStart() {
    ApplyLevels();
}

void SoundManager::ApplyLevels() {
    DataHolder* data = DataHolder::Instance;
    if (!data) return;
    if (auto* music = MusicSource.get()) music->volume = data->GData.MusicLevel;
    if (auto* sfx = SFXSource.get()) sfx->volume = data->GData.SFXLevel;
    // Shares the effect level with the second source; there is no separate master level.
    if (auto* master = MasterSFX.get()) master->volume = data->GData.SFXLevel;
    if (auto* player = MusicPlayers::Instance()) {
        if (auto* m = player->source.get()) m->volume = data->GData.MusicLevel;
        if (auto* c = player->CheckPointSounrce.get()) c->volume = data->GData.SFXLevel;
    }
}

void SoundManager::ChangeSound() {
    DataHolder* data = DataHolder::Instance;
    if (!data) {
        eng::Log::error("ChangeSound: no save record to take the volumes from");
        return;
    }
    ApplyLevels();
    data->SaveGame();
}
