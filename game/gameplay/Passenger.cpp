/*
 * Walks the passenger in a straight line to or from the parked car's seat, and hands the game back
 * to the driver once the seat is reached. On being enabled, the mover looks up the seat through
 * GameManager's CurrentDummyCar and takes its direction from TriggerHandler's MoveActionCheck, so
 * both must be set beforehand. The seat trigger then swaps the parked car for the player's own and
 * announces Seated last, when that swap is done.
 */
#include "game/gameplay/Passenger.h"

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/MissionManager.h"
#include "game/gameplay/PickableCar.h"
#include "game/gameplay/TriggerHandler.h"
#include "game/gameplay/UIManager_Pro.h"

moveTowardTarget* moveTowardTarget::Instance = nullptr;

void moveTowardTarget::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void moveTowardTarget::onEnable() {
    GameManager* gm = GameManager::Instance;
    auto* pickable = gm && gm->CurrentDummyCar ? gm->CurrentDummyCar->getComponent<PickableCar>() : nullptr;
    target = pickable ? pickable->passengerPos : eng::Ref<eng::GameObject>();
    Instance = this;
    bool away = TriggerHandler::Instance && TriggerHandler::Instance->MoveActionCheck;
    if (away) {
        if (auto* a = getComponent<eng::Animator>()) a->setBool("Walking", true);
        MoveAway();
    } else if (target) {
        tweenTo(target->transform().position());
    }
}

void moveTowardTarget::MoveAway() {
    transform().rotate({0, 180, 0});
    eng::Vec3 seat = target ? target->transform().position() : transform().position();
    // The offset is along the world's axes, not the car's: a seat at (4, 0, 30) sends the
    // passenger to (4, 0, 20) whichever way the car faces.
    tweenTo(seat + eng::Vec3{0, 0, -10});
}

void moveTowardTarget::tweenTo(eng::Vec3 destination) {
    from_ = transform().position();
    to_ = destination;
    elapsed_ = 0;
    walking_ = true;
}

void moveTowardTarget::onUpdate() {
    if (!walking_) return;
    elapsed_ += world().time().deltaTime();
    // The walk takes walkSeconds whatever the distance: 2.5 of 10 seconds is a quarter of the way.
    // A duration of zero or less arrives at once.
    float t = walkSeconds > 0 ? eng::clamp01(elapsed_ / walkSeconds) : 1.0f;
    transform().setPosition(eng::lerp(from_, to_, t));
    if (t >= 1.0f) walking_ = false;
}

// ---------------------------------------------------------------- the seat

void Getplayer::onTriggerEnter(eng::Collider& other) {
    eng::GameObject* p = taggedObject(other, "Passenger");
    if (!p) return;
    DelayFadeScreen();
    gameObject().setActive(false);
    p->setActive(false);
    Seated.invoke();
}

void Getplayer::DelayFadeScreen() {
    eng::Log::info("FadeScreen is active now");
    GameManager* gm = GameManager::Instance;
    UIManager_Pro* hud = UIManager_Pro::Instance;
    auto set = [](const eng::Ref<eng::GameObject>& o, bool on) {
        if (o) o->setActive(on);
    };
    if (gm) {
        set(gm->FadeScreen, false);
        set(gm->CurrentDummyCar, false);
        set(gm->CurrentPlayer, true);
    }
    if (hud) {
        set(hud->CarControlsPanel, true);
        set(hud->totalDriftiamge, true);
        if (hud->GetOutOfCar) hud->GetOutOfCar->gameObject().setActive(true);
    }
    if (gm) {
        set(gm->DummyCarCamera, false);
        set(gm->Mapline, true);
    }
    if (MissionManager::Instance && MissionManager::Instance->currentLevelClass) {
        auto& dests = MissionManager::Instance->currentLevelClass->Destinations;
        if (!dests.empty() && dests[0].DestinationObjToSpawn) {
            eng::GameObject* p = dests[0].DestinationObjToSpawn.get();
            if (auto* a = p->getComponent<eng::Animator>()) a->setBool("Walking", false);
            // Switched off so that the drop-off can enable it again, which makes onEnable choose
            // the new direction.
            if (auto* mover = p->getComponent<moveTowardTarget>()) mover->setEnabled(false);
        }
    }
}
