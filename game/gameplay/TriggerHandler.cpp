/*
 * Turns what the player's object touches into game events: gates, the finish, pick-up and drop-off
 * scenes, water, swap offers and knocks. The scenes take passenger and destinations from
 * MissionManager's current level and exchange the player's car for its parked version through
 * GameManager, while checkpointnum and DestinationNum hold the progress between contacts. Steps
 * that need time are chained with delayed calls. The water failure is shared with
 * WaterFallController and must run as begin, respawn, end, because respawn leaves the body
 * kinematic until end frees it.
 */
#include "game/gameplay/TriggerHandler.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/audio/SoundManager.h"
#include "game/core/DataHolder.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/MissionManager.h"
#include "game/gameplay/Passenger.h"
#include "game/gameplay/PickableCar.h"
#include "game/gameplay/UIManager_Pro.h"
#include "game/gameplay/VehicleAccess.h"

TriggerHandler* TriggerHandler::Instance = nullptr;

namespace {
using Obj = eng::Ref<eng::GameObject>;

void setActive(const Obj& o, bool on) {
    if (o) o->setActive(on);
}
UIManager_Pro* hud() {
    return UIManager_Pro::Instance;
}
GameManager* gm() {
    return GameManager::Instance;
}
// Null without a mission manager or a current level, so callers have to test it.
LevelClass* level() {
    return MissionManager::Instance ? MissionManager::Instance->currentLevelClass : nullptr;
}

// The passenger of the current pick-up-and-drop level.
eng::GameObject* passenger() {
    LevelClass* l = level();
    if (!l || l->Destinations.empty()) return nullptr;
    return l->Destinations[0].DestinationObjToSpawn.get();
}

void setWalking(eng::GameObject& p, bool walking) {
    if (auto* a = p.getComponent<eng::Animator>()) a->setBool("Walking", walking);
}

// The level is finished: through the mission flow, which plays the level's completion
// cutscene first when it has one; a phone-call mission completes at once.
void finishLevel() {
    if (MissionManager* mm = MissionManager::Instance; mm && mm->LevelInProgress())
        mm->PlayCompleteCutScene();
    else if (hud())
        hud()->CompleteCall();
}

eng::GameObject* seatOf(const Obj& parkedCar) {
    if (!parkedCar) return nullptr;
    auto* pickable = parkedCar->getComponent<PickableCar>();
    return pickable ? pickable->passengerPos.get() : nullptr;
}
}  // namespace

// Lets a contact with an untagged child collider still find the tagged object that owns the
// rigidbody. The collider's own object is tried first; null means neither carries the tag.
eng::GameObject* taggedObject(eng::Collider& collider, const char* tag) {
    if (collider.gameObject().compareTag(tag)) return &collider.gameObject();
    auto* body = collider.attachedRigidbody();
    if (body && body->gameObject().compareTag(tag)) return &body->gameObject();
    return nullptr;
}

void TriggerHandler::onStart() {
    Instance = this;
    // Worked out once here, so changing Tag later has no effect on which contacts are handled.
    IsPlayer = Tag == "Player";
}

void TriggerHandler::onDestroy() {
    // Another handler may have started since and taken over Instance; it must not be cleared on
    // that one's behalf.
    if (Instance == this) Instance = nullptr;
}

void TriggerHandler::onTriggerEnter(eng::Collider& other) {
    if (!IsPlayer) return;
    // Finish, gate and pick-up exclude one another, in this order. The drop-off, water and parked
    // car tests below run on every contact, since a collider and its body may carry different
    // tags.
    if (auto* finish = taggedObject(other, "Finish")) {
        (void)finish;
        finishLevel();
    } else if (auto* checkpoint = taggedObject(other, "CheckPoint")) {
        if (hud()) hud()->AddOnCoin();
        checkpoint->setActive(false);
        // checkpointnum counts gates already passed, and the opening gate is not in the array.
        // With 3 entries, the opening gate reveals entry 0 and shows "0"; the last gate is met at
        // 3, reveals nothing and shows "3", matching the total on the panel.
        if (LevelClass* l = level();
            l && checkpointnum >= 0 && checkpointnum < (int)l->CheckpointArray.size())
            setActive(l->CheckpointArray[checkpointnum], true);
        if (hud() && hud()->collectingCheckpoint)
            hud()->collectingCheckpoint->text = std::to_string(checkpointnum);
        checkpointnum += 1;
    } else if (auto* pickUp = taggedObject(other, "PickUpPoint")) {
        pickUpScene(*pickUp);
    }
    if (auto* drop = taggedObject(other, "DropPoint")) dropOffScene(*drop);
    if (taggedObject(other, "WaterFail")) {
        wasted::begin();
        invoke(&TriggerHandler::DelayForAd, 1.0f);
    }
    // Offers a swap while driving; the car is remembered so that the swap knows which one is
    // meant, and forgotten again in onTriggerExit.
    if (auto* parked = taggedObject(other, "DemoCar"); parked && gm() && !gm()->onFoot()) {
        if (hud()) setActive(hud()->swapbtn, true);
        gm()->CurrentDummyCar = parked;
    }
}

void TriggerHandler::onTriggerExit(eng::Collider& other) {
    if (!taggedObject(other, "DemoCar") || !gm() || gm()->onFoot()) return;
    gm()->CurrentDummyCar = nullptr;
    if (hud()) setActive(hud()->swapbtn, false);
}

void TriggerHandler::onCollisionEnter(const eng::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->compareTag("Hurdle")) return;
    if (!hud() || !hud()->HealthFiller) return;
    // The gauge image is the health value itself, so whatever refills the image also repairs the
    // car. A knock costs 0.05 regardless of its force: 1 becomes 0.95.
    auto& fill = hud()->HealthFiller->fillAmount;
    fill = std::clamp(fill - 0.05f, 0.0f, 1.0f);
    // Twenty knocks from full health empty the gauge, whatever the float rounding left over.
    if (fill <= 1e-4f) {
        fill = 0;
        setActive(hud()->CarRepairPanel, true);
    }
}

// ---------------------------------------------------------------- pick-up and drop-off

eng::Sequence TriggerHandler::fadeScreen() {
    // Only brings the fade up and hides the driving controls. Taking it down again is left to a
    // DelayFadeScreen, such as the one the seat trigger calls.
    eng::Log::info("Starting FadeScreen");
    if (gm()) setActive(gm()->FadeScreen, true);
    if (hud()) {
        setActive(hud()->CarControlsPanel, false);
        setActive(hud()->totalDriftiamge, false);
    }
    co_await eng::WaitRealtime(0.1f);
}

void TriggerHandler::showParkedCar(eng::GameObject& volume, bool passengerSeat) {
    GameManager* g = gm();
    if (!g) return;
    // The scene shows this car's own parked version, whatever parked car it brushed on the way
    // (that one is only a swap offer, and it may already have been forgotten on leaving it).
    if (OrignalCarindex >= 0 && OrignalCarindex < static_cast<int>(g->PlayersCars.size()) &&
        g->PlayersCars[OrignalCarindex].DummyVehicle)
        g->CurrentDummyCar = g->PlayersCars[OrignalCarindex].DummyVehicle;
    if (hud()) {
        setActive(hud()->swapbtn, false);
        // No getting out while the passenger walks: the scene would be left dimmed for good.
        if (hud()->GetOutOfCar) hud()->GetOutOfCar->gameObject().setActive(false);
    }
    setActive(g->CurrentDummyCar, true);
    setActive(g->CurrentPlayer, false);
    setActive(g->DummyCarCamera, true);
    // The volume's second child marks where the car is to stand; a volume with fewer children
    // leaves the car where it was.
    if (g->CurrentDummyCar && volume.transform().childCount() > 1) {
        eng::Transform* spot = volume.transform().child(1);
        g->CurrentDummyCar->transform().setPositionAndRotation(spot->position(), spot->rotation());
    }
    if (auto* seat = seatOf(g->CurrentDummyCar)) seat->setActive(passengerSeat);
}

void TriggerHandler::pickUpScene(eng::GameObject& volume) {
    startSequence(fadeScreen());
    eng::Log::info("working 2 time");
    // Has to come before the passenger's mover is enabled, because the mover looks up its seat on
    // the parked car chosen here.
    showParkedCar(volume, true);
    volume.setActive(false);
    eng::GameObject* p = passenger();
    LevelClass* l = level();
    if (p) p->setActive(true);
    // Moves on to the next destination: on the first pick-up entry 0 is hidden, DestinationNum
    // becomes 1 and the parent of entry 1 is switched on. Past the end of the array both steps are
    // skipped.
    if (l && DestinationNum >= 0 && DestinationNum < (int)l->DestinationArray.size())
        setActive(l->DestinationArray[DestinationNum], false);
    DestinationNum += 1;
    // Destinations[0] can be read without a size check, since a non-null passenger came from that
    // very entry.
    if (p && l && l->Destinations[0].DestinationPos) {
        auto& spot = l->Destinations[0].DestinationPos->transform();
        p->transform().setPositionAndRotation(spot.position(), spot.rotation());
    }
    if (l && DestinationNum >= 0 && DestinationNum < (int)l->DestinationArray.size()) {
        if (auto* parent = l->DestinationArray[DestinationNum]->parent()) parent->setActive(true);
    }
    if (p) {
        setWalking(*p, true);
        if (auto* mover = p->getComponent<moveTowardTarget>()) mover->setEnabled(true);
    }
    // The route line stays hidden during the walk; the seat trigger shows it again when the drive
    // goes on.
    if (gm()) setActive(gm()->Mapline, false);
}

void TriggerHandler::dropOffScene(eng::GameObject& volume) {
    showParkedCar(volume, false);
    eng::GameObject* seat = gm() ? seatOf(gm()->CurrentDummyCar) : nullptr;
    if (seat) seat->setActive(true);
    volume.setActive(false);
    LevelClass* l = level();
    if (l && DestinationNum >= 0 && DestinationNum < (int)l->DestinationArray.size())
        setActive(l->DestinationArray[DestinationNum], false);
    if (eng::GameObject* p = passenger()) {
        // The walk starts from wherever the passenger stands, so it is put on the seat first.
        if (seat) p->transform().setPosition(seat->transform().position());
        setWalking(*p, true);
        if (auto* mover = p->getComponent<moveTowardTarget>()) mover->setEnabled(true);
    }
    // Must be set by the time the passenger's mover runs onEnable, or it would walk to the seat
    // instead of away from it.
    MoveActionCheck = true;
    if (gm()) setActive(gm()->Mapline, false);
    // Both delays count from now: the passenger appears after 1 second and the level finishes 1
    // second later. If this handler sits on the player's car, which showParkedCar has just hidden,
    // these calls have to run while that object is inactive.
    invoke(&TriggerHandler::delayobj, 1.0f);
    invoke(&TriggerHandler::DelayAfterCutScene, 2.0f);
}

void TriggerHandler::delayobj() {
    if (eng::GameObject* p = passenger()) p->setActive(true);
}

void TriggerHandler::DelayAfterCutScene() {
    finishLevel();
}

// Unlike the seat trigger's version, this one keeps the drift image hidden and leaves the route
// line alone.
void TriggerHandler::DelayFadeScreen() {
    eng::Log::info("FadeScreen is active now");
    if (GameManager* g = gm()) {
        setActive(g->FadeScreen, false);
        setActive(g->CurrentDummyCar, false);
        setActive(g->CurrentPlayer, true);
        setActive(g->DummyCarCamera, false);
    }
    if (hud()) {
        setActive(hud()->CarControlsPanel, true);
        setActive(hud()->totalDriftiamge, false);
        if (hud()->GetOutOfCar) hud()->GetOutOfCar->gameObject().setActive(true);
    }
}

// ---------------------------------------------------------------- water

void TriggerHandler::DelayForAd() {
    // Second step of the water failure: the panel shows for 1 second, the player is moved here,
    // and 1 second later the panel closes and the body is freed.
    wasted::respawn();
    invoke(&TriggerHandler::WastedDeActivate, 1.0f);
}

void TriggerHandler::WastedDeActivate() {
    wasted::end();
}

namespace wasted {

// Shows the current balance and saves the game before anything is moved. It does not stop the
// player; that happens in respawn.
void begin() {
    eng::Log::info("fail panel true");
    if (DataHolder* d = DataHolder::Instance) {
        if (hud() && hud()->TotalFailReward) hud()->TotalFailReward->text = std::to_string(d->GData.Currency);
        d->SaveGame();
    }
    if (hud()) setActive(hud()->WastedPanel, true);
    if (SoundManager::Instance) SoundManager::Instance->PlayFailSFX();
}

void respawn() {
    GameManager* g = gm();
    if (!g) return;
    g->showinterstitial();
    eng::GameObject* player = g->CurrentPlayer.get();
    if (!player) return;
    eng::GameObject* best = nullptr;
    float bestDistance = 0;
    // Picks the point nearest to where the player is now, skipping unset entries: distances of 40,
    // 15 and 22 choose the second. Without a usable point the player stays in place but is still
    // held below.
    for (auto& point : g->RespawnPositions) {
        if (!point) continue;
        float d = eng::distance(point->transform().position(), player->transform().position());
        if (!best || d < bestDistance) {
            best = point.get();
            bestDistance = d;
        }
    }
    if (best)
        player->transform().setPositionAndRotation(best->transform().position(),
                                                   best->transform().rotation());
    // Holds the player still at the new place until end() releases it, so end must follow.
    if (auto* body = player->getComponent<eng::Rigidbody>()) body->setKinematic(true);
}

void end() {
    if (hud()) setActive(hud()->WastedPanel, false);
    if (GameManager* g = gm(); g && g->CurrentPlayer)
        if (auto* body = g->CurrentPlayer->getComponent<eng::Rigidbody>()) body->setKinematic(false);
    // Free functions have no component to reach the world through, so the current one is asked
    // for.
    if (auto* w = eng::World::current()) w->time().setTimeScale(1);
}

}  // namespace wasted

// Runs the same three steps with the same delays as TriggerHandler, but without testing whether
// the object is the player; respawn moves CurrentPlayer in either case.
void WaterFallController::onTriggerEnter(eng::Collider& other) {
    if (!taggedObject(other, "WaterFail")) return;
    wasted::begin();
    invoke(&WaterFallController::DelayForAd, 1.0f);
}

void WaterFallController::DelayForAd() {
    wasted::respawn();
    invoke(&WaterFallController::WastedDeActivate, 1.0f);
}

void WaterFallController::WastedDeActivate() {
    wasted::end();
}

// ---------------------------------------------------------------- small volumes

void waterfails::onTriggerEnter(eng::Collider& other) {
    // The failure follows one second after contact, and leaving the volume in the meantime does
    // not cancel it.
    if (taggedObject(other, "Player")) invoke(&waterfails::staytime, 1.0f);
}

void waterfails::staytime() {
    // During a timed level the failure is the level's result, so the clock stops with it and
    // no later result can replace it.
    if (UIManager_Pro* h = hud(); h && h->GameGoing && failPanel && failPanel == h->FailPanel) {
        h->FailCall();
        return;
    }
    setActive(failPanel, true);
}

void Respawn::onTriggerEnter(eng::Collider& other) {
    eng::GameObject* entering = taggedObject(other, "Player");
    if (!entering) return;
    // An entering object without a vehicle controller does not replace Player, so the object set
    // earlier is the one moved; with none set, nothing happens.
    if (vehicle_access::hasVehicleController(*entering)) Player = entering;
    if (!Player || !Ps) return;
    // Speed and spin are cleared before the move, otherwise the car would carry them on from the
    // new position. The motor torque is cleared afterwards for the same reason.
    if (auto* body = Player->getComponent<eng::Rigidbody>()) {
        body->setVelocity({0, 0, 0});
        body->setAngularVelocity({0, 0, 0});
    }
    Player->transform().setPositionAndRotation(Ps->transform().position(), Ps->transform().rotation());
    vehicle_access::zeroMotorTorque(*Player);
}
