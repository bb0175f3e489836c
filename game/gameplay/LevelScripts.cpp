/*
 * Trigger and start-up callbacks for separate level objects. The sensor, ring controller and last
 * ring publish themselves through static pointers set in onStart, and each clears its pointer on
 * destruction only if it still refers to itself, so a newer instance is kept. The others act on
 * their own body, car or sound source.
 */
#include "game/gameplay/LevelScripts.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/traffic/traffic.h"
#include "engine/physics/collider.h"
#include "game/audio/SoundManager.h"

DetectSpawn* DetectSpawn::instance = nullptr;
levelonemission* levelonemission::instance = nullptr;
lastrings* lastrings::instance = nullptr;
bool lastrings::onetime = false;

void DetectSpawn::onTriggerStay(eng::Collider&) {
    // Both callbacks read the same step's fixedTime, so the exact comparison recognises a stay
    // reported after an exit in that step.
    if (world().time().fixedTime() != exitStep_) Detecterbool = true;
}

void DetectSpawn::onTriggerExit(eng::Collider&) {
    Detecterbool = false;
    exitStep_ = world().time().fixedTime();
}

void DetectSpawn::onDestroy() {
    if (instance == this) instance = nullptr;
}

void levelonemission::activenextchkpoint() {
    // An index outside the list shows nothing. x is only read here, so repeated calls show the
    // same ring until a caller changes it.
    if (x < 0 || x >= static_cast<int>(rings.size())) return;
    if (auto* ring = rings[static_cast<size_t>(x)].get()) ring->setActive(true);
}

void levelonemission::onDestroy() {
    if (instance == this) instance = nullptr;
}

void lastrings::onDestroy() {
    if (instance == this) instance = nullptr;
}

void lastrings::onTriggerEnter(eng::Collider& other) {
    if (other.gameObject().compareTag("Player")) onetime = true;
}

void destroytraffic::onTriggerEnter(eng::Collider& other) {
    eng::Log::info(other.gameObject().name);
    if (!other.gameObject().compareTag("Player")) return;
    eng::Log::info("COLLISION");
    if (auto* rb = getComponent<eng::Rigidbody>()) rb->setDrag(3);
    // Traffic drives kinematically, so drag alone would not slow it: it brakes to a stop.
    if (auto* car = getComponent<eng::TrafficCar>()) car->maxSpeed = 0;
    // The delay leaves the car two seconds to brake before its whole object is removed.
    invoke(&destroytraffic::destroy, 2.0f);
}

void destroytraffic::destroy() { world().destroy(&gameObject()); }

void PoleDestroy::onCreate() {
    if (auto* rb = body.get()) rb->sleep();
}

void playCutSceneAudio::PlayCutSceneSFX() {
    auto* sound = SoundManager::Instance;
    auto* source = sound ? sound->SFXSource.get() : nullptr;
    // Without a sound manager, effects source or clip, the cutscene simply stays silent.
    if (!source || !CutSceneClip) return;
    source->playOneShot(CutSceneClip);
}
