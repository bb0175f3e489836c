#include "game/gameplay/LevelScripts.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

DetectSpawn* DetectSpawn::instance = nullptr;
levelonemission* levelonemission::instance = nullptr;
lastrings* lastrings::instance = nullptr;
bool lastrings::onetime = false;

void DetectSpawn::onDestroy() {
    if (instance == this) instance = nullptr;
}

void levelonemission::activenextchkpoint() {
    if (x < 0 || x >= static_cast<int>(rings.size())) return;
    if (auto* ring = rings[static_cast<size_t>(x)].get()) ring->setActive(true);
}

void levelonemission::onDestroy() {
    if (instance == this) instance = nullptr;
}

void lastrings::onDestroy() {
    if (instance == this) instance = nullptr;
}

void lastrings::onTriggerEnter(eng::Collider&) {
    // TODO(physics): compare the entering object's tag with "Player".
}

void destroytraffic::onTriggerEnter(eng::Collider&) {
    // TODO(physics): log the entering object's name; on "Player" log "COLLISION", drag 3, destroy in 2 s.
}

void destroytraffic::destroy() { world().destroy(&gameObject()); }

void PoleDestroy::onCreate() {
    // TODO(physics): put the rigid body to sleep.
}

void playCutSceneAudio::PlayCutSceneSFX() {
    // TODO(audio): play on SoundManager::Instance->SFXSource.
}
