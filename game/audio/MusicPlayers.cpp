/*
 * Keeps music going by polling its source every update and starting a random track whenever the
 * source is silent; the first instance created stays the shared one.
 */
#include "game/audio/MusicPlayers.h"

#include "engine/core/world.h"

MusicPlayers* MusicPlayers::_instance = nullptr;

void MusicPlayers::onCreate() {
    if (_instance && _instance != this) {
        world().destroyNow(&gameObject());
        return;
    }
    _instance = this;
}

void MusicPlayers::onStart() {
    world().dontDestroyOnLoad(&gameObject());
}

void MusicPlayers::onDestroy() {
    // A duplicate being destroyed must not clear the pointer to the surviving player.
    if (_instance == this) _instance = nullptr;
}

void MusicPlayers::onUpdate() {
    // If the pick is an empty clip, nothing starts and the next update draws again.
    if (auto* s = source.get(); s && !s->isPlaying()) RandomizeMusic();
}

void MusicPlayers::RandomizeMusic() {
    eng::AudioSource* s = source.get();
    if (!s || Music.empty()) return;
    int index = world().random().range(0, static_cast<int>(Music.size()));
    if (Music[index]) s->playOneShot(Music[index]);
}

void MusicPlayers::PlayCheckPointSOund() {
    if (auto* s = CheckPointSounrce.get(); s && CheckPoint) s->playOneShot(CheckPoint);
}
