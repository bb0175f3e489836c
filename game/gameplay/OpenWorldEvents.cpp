// The open world's own life on the gameplay controller: the incoming call and its phone-call
// mission, the car offer, the jump ramp and its refill.
#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/core/DataHolder.h"
#include "game/core/ModeTypes.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/MapLine.h"
#include "game/gameplay/MissionManager.h"
#include "game/gameplay/TriggerHandler.h"
#include "game/gameplay/UIManager_Pro.h"
#include "game/phone/MobileController.h"
#include "game/services/AdHandler.h"

namespace {
// An unset reference is skipped, so the methods below can pass optional scene objects unchecked.
void setActive(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}
// Does nothing for a null object or one without a rigidbody, so callers may pass
// CurrentPlayer.get() even when there is no player.
void setKinematic(eng::GameObject* o, bool on) {
    if (!o) return;
    if (auto* body = o->getComponent<eng::Rigidbody>()) body->setKinematic(on);
}
UIManager_Pro* hud() {
    return UIManager_Pro::Instance;
}
// The checkpoint levels of the scene start at 1: entry 0 of the list is an unused placeholder.
constexpr int kFirstCallLevel = 1;
// Upper limit on how many levels a call may choose from, counted from kFirstCallLevel: levels 1 to
// 10, even when the list is longer.
constexpr int kCallLevels = 10;
}  // namespace

// ---------------------------------------------------------------- the incoming call

void GameManager::callComing() {
    // A call that falls due on foot is dropped rather than postponed; the repeating timer set in
    // Continuebutton tries again at its next turn.
    if (onFoot()) return;
    if (UIManager_Pro* h = hud()) setActive(h->mobilePanel, true);
    setKinematic(CurrentPlayer.get(), true);
    // The world stays frozen and the car kinematic until the call is answered: calldecline undoes
    // both at once, while Acceptmission restarts time and leaves the car to kinematicDelay.
    world().time().setTimeScale(0);
}

// Also the way out for Acceptmission when it finds no level to play, so it has to undo everything
// callComing did.
void GameManager::calldecline() {
    if (UIManager_Pro* h = hud()) setActive(h->mobilePanel, false);
    setKinematic(CurrentPlayer.get(), false);
    world().time().setTimeScale(1);
    showinterstitial();
}

void GameManager::Acceptmission() {
    MissionManager* mm = MissionManager::Instance;
    UIManager_Pro* h = hud();
    if (!mm || !h) return;
    int levels = static_cast<int>(mm->CheckPointLevels.size());
    // The placeholder is not counted: 6 entries give min(10, 5) = 5 choices and so levels 1 to 5,
    // while an empty list gives -1 and is caught by the check below.
    int count = std::min(kCallLevels, levels - kFirstCallLevel);
    if (count <= 0) {
        eng::Log::error("No checkpoint level for a phone-call mission; the call is declined");
        calldecline();
        return;
    }
    // The index stays inside the list as long as range excludes its upper bound. The number is
    // kept in a member because kinematicDelay picks the car with it and Continuebutton resets the
    // same level.
    num = kFirstCallLevel + world().random().range(0, count);
    eng::Log::info("the current mission is " + std::to_string(num));
    LevelClass& level = mm->CheckPointLevels[static_cast<size_t>(num)];
    // This points into CheckPointLevels itself, and TriggerHandler reads it during the mission, so
    // the vector must not be resized while the level is current.
    mm->currentLevelClass = &level;
    setActive(level.MainLevelObj, true);
    // The car is still kinematic from the call, so it is moved without physics acting on it;
    // kinematicDelay releases it 0.2 seconds later, before the loading panel goes at 0.7.
    if (CurrentPlayer && level.PlayerPos)
        CurrentPlayer->transform().setPositionAndRotation(level.PlayerPos->transform().position(),
                                                          level.PlayerPos->transform().rotation());
    if (DataHolder* d = DataHolder::Instance) {
        d->CurrentModeType = ModeTypes::CheckPoint;
        eng::Log::info(std::string("the current mode type") + modeName(d->CurrentModeType));
    }
    setActive(AllDummyCars, false);
    setActive(h->Checkpointimage, true);
    if (h->totalcheckpoint) h->totalcheckpoint->text = std::to_string(level.CheckpointArray.size());
    setActive(h->LoadingPanel, true);
    if (h->GetOutOfCar) h->GetOutOfCar->gameObject().setActive(false);
    setActive(h->mobilePanel, false);
    world().time().setTimeScale(1);
    // Without this the repeating call would ring again in the middle of the mission and freeze it.
    // Continuebutton starts the timer again.
    cancelInvoke(&GameManager::callComing);
    if (Mapline) {
        Mapline->setActive(true);
        if (auto* line = Mapline->getComponent<MapLine>()) line->setEnabled(true);
    }
    invoke(&GameManager::kinematicDelay, 0.2f);
    invoke(&GameManager::LoadingDelay, 0.7f);
    setActive(h->TimerImage, true);
    if (h->timerText) h->timerText->gameObject().setActive(true);
    h->GameGoing = true;
    showinterstitial();
}

// Second half of accepting a call: frees the player's body and, for a player on foot, puts a car
// next to them. The level number in num doubles as the index into PlayersCars, and a number
// without an entry there gives no car.
void GameManager::kinematicDelay() {
    setKinematic(CurrentPlayer.get(), false);
    if (!onFoot()) return;
    // On foot by now (the call was answered from the car): the mission's car waits beside the
    // player, on the ground.
    MobileController* phone = MobileController::instance;
    if (!phone || !phone->transformToInstantiateProduct || num < 0 || num >= (int)PlayersCars.size()) return;
    const eng::Transform& at = phone->transformToInstantiateProduct->transform();
    eng::GameObject* car = world().instantiate(PlayersCars[static_cast<size_t>(num)].DummyTemplate);
    if (!car) return;
    car->transform().setPositionAndRotation(at.position(), at.rotation());
    car->setActive(true);
    // The ray ignores trigger volumes, so it stops at solid ground and not at a sensor. The car is
    // set one metre above the hit (ground at y = 3 puts it at y = 4) and stays at the phone's
    // spawn point if nothing is hit.
    eng::RaycastHit hit;
    if (eng::Physics::raycast(world(), car->transform().position(), {0, -1, 0}, hit, eng::kUnlimited,
                              eng::kAllLayers, eng::QueryTriggerInteraction::Ignore))
        car->transform().setPosition(hit.point + eng::Vec3{0, 1, 0});
}

void GameManager::LoadingDelay() {
    if (UIManager_Pro* h = hud()) setActive(h->LoadingPanel, false);
}

void GameManager::Continuebutton() {
    UIManager_Pro* h = hud();
    MissionManager* mm = MissionManager::Instance;
    // Counterpart of the cancelInvoke in Acceptmission: the next call comes 90 seconds from now,
    // then every 90 seconds.
    invokeRepeating(&GameManager::callComing, 90.0f, 90.0f);
    if (h) {
        setActive(h->CompletePanel, false);
        setActive(h->FailPanel, false);
    }
    if (mm && num >= 0 && num < (int)mm->CheckPointLevels.size()) {
        LevelClass& level = mm->CheckPointLevels[static_cast<size_t>(num)];
        for (auto& c : level.CheckpointArray) setActive(c, false);
        // The next call starts the level from its opening gate again (the gate that is shown
        // from the start is not one of the array's entries in this scene).
        if (auto* root = level.MainLevelObj.get())
            for (auto* child : root->children())
                if (child->compareTag("CheckPoint")) {
                    // Listed gates were hidden just above and must stay hidden, because
                    // TriggerHandler reveals them one by one as the player passes. Only a tagged
                    // gate missing from the list is switched back on.
                    bool listed = false;
                    for (auto& c : level.CheckpointArray) listed = listed || c.get() == child;
                    if (!listed) child->setActive(true);
                }
        setActive(level.MainLevelObj, false);
    }
    if (h) {
        if (h->collectingCheckpoint) h->collectingCheckpoint->text = "0";
        h->TotalTime = 180;
    }
    world().time().setTimeScale(1);
    if (Mapline) {
        if (auto* line = Mapline->getComponent<MapLine>()) line->setEnabled(false);
        Mapline->setActive(false);
    }
    // Instance is whichever handler started last and need not be the one on the current car, so
    // both counters are cleared. A leftover count would make the next mission's opening gate
    // reveal a later gate, or none.
    if (TriggerHandler::Instance) TriggerHandler::Instance->checkpointnum = 0;
    if (CurrentPlayer)
        if (auto* handler = CurrentPlayer->getComponent<TriggerHandler>()) handler->checkpointnum = 0;
    setActive(CurrentPlayer, true);
    if (h) {
        setActive(h->TimerImage, false);
        setActive(h->LoadingPanel, true);
    }
    setActive(AllDummyCars, true);
    if (CurrentPlayer)
        if (auto* v = CurrentPlayer->getComponent<eng::VehicleController>()) {
            // The tank, its gauge and the fuel panel are reset together so that they agree. A
            // player without a vehicle controller skips this.
            v->fuelTank = v->fuelTankCapacity;
            if (h && h->FuelFillImage) h->FuelFillImage->fillAmount = 1;
            if (h) setActive(h->FUELPANEL, false);
        }
    // The loading panel shown above stays up for about 4 seconds: 2 until ADWAIT, then 2 more
    // until LOADINGOFF hides it.
    invoke(&GameManager::ADWAIT, 2.0f);
    if (h) {
        if (h->HealthFiller) h->HealthFiller->fillAmount = 1;
        setActive(h->CarRepairPanel, false);
        setActive(h->Checkpointimage, false);
        if (h->GetOutOfCar) h->GetOutOfCar->gameObject().setActive(true);
    }
}

void GameManager::ADWAIT() {
    invoke(&GameManager::LOADINGOFF, 2.0f);
    showinterstitial();
}

void GameManager::LOADINGOFF() {
    if (UIManager_Pro* h = hud()) setActive(h->LoadingPanel, false);
}

// ---------------------------------------------------------------- the car offer

void GameManager::CarOfferPAnel() {
    UIManager_Pro* h = hud();
    if (!onFoot() || !h) return;
    // Remembered so that AcceptOffer can hide the same button again. A number beyond the end of
    // the button list opens the panel with no car button.
    RandomCar = world().random().range(0, 4);
    if (RandomCar < (int)h->OfferPanelCarsButton.size()) setActive(h->OfferPanelCarsButton[RandomCar], true);
    setActive(h->CarOfferPanel, true);
}

void GameManager::AcceptOffer() {
    UIManager_Pro* h = hud();
    if (!h) return;
    setActive(h->CarOfferPanel, false);
    if (RandomCar >= 0 && RandomCar < (int)h->OfferPanelCarsButton.size())
        setActive(h->OfferPanelCarsButton[RandomCar], false);
}

// Accepting does no more than close the panel and hide the offered button, so declining can share
// it. Anything added to AcceptOffer will run on a refusal too.
void GameManager::DeclineOffer() {
    AcceptOffer();
}

// ---------------------------------------------------------------- the ramp

void GameManager::RampButtonClick() {
    UIManager_Pro* h = hud();
    // The stored preference decides whether a ramp may be placed, not the RampValue member;
    // RampAdded therefore writes both.
    if (world().prefs().getInt("RampValue", 0) >= 1 && CurrentPlayer) {
        if (RampBtnText) RampBtnText->text = std::to_string(RampValue);
        world().prefs().setInt("RampValue", RampValue);
        const eng::Transform& p = CurrentPlayer->transform();
        // 20 metres ahead and 1 metre down, turned half round towards the player: from (0, 5, 0)
        // with forward (0, 0, 1) the ramp lands at (0, 4, 20).
        eng::Vec3 at = p.position() + p.forward() * 20.0f - eng::Vec3{0, 1, 0};
        eng::Quat facing = p.rotation() * eng::Quat::euler(0, 180, 0);
        // One ramp object serves every click; later clicks move it instead of creating another.
        if (!InstantiatedRamp) InstantiatedRamp = world().instantiate(newRamp);
        if (InstantiatedRamp) {
            InstantiatedRamp->transform().setPositionAndRotation(at, facing);
            InstantiatedRamp->setActive(true);
        } else {
            eng::Log::error("No ramp template " + newRamp);
        }
    }
    // Blocked until refillRamp finishes, so a second refill cannot be started from the button
    // while the first still drives the gauge. This happens even when no ramp was placed.
    if (h && h->rampBtn)
        if (auto* b = h->rampBtn->getComponent<eng::Button>()) b->interactable = false;
    if (h && h->RampFillImage) h->RampFillImage->fillAmount = 0;
    startSequence(refillRamp(rampRefillSeconds));
}

// Fills the gauge over several frames and then enables the button. The references are fetched once
// but tested at each use, since the objects may disappear while the sequence waits.
eng::Sequence GameManager::refillRamp(float duration) {
    UIManager_Pro* h = hud();
    eng::Ref<eng::Image> fill = h ? h->RampFillImage : eng::Ref<eng::Image>();
    eng::Ref<eng::GameObject> button = h ? h->rampBtn : eng::Ref<eng::GameObject>();
    float f0 = fill ? fill->fillAmount : 0;
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += world().time().deltaTime();
        // Blends from the starting fill to full: from 0 with a duration of 10, the gauge shows 0.4
        // after 4 seconds. The min keeps a long last frame from going past 1.
        if (fill) fill->fillAmount = f0 + (1 - f0) * std::min(1.0f, elapsed / duration);
        if (elapsed >= duration) break;
        co_await eng::NextFrame{};
    }
    if (fill) fill->fillAmount = 1;
    if (button)
        if (auto* b = button->getComponent<eng::Button>()) b->interactable = true;
}

void GameManager::RampAd() {
    // The video may end after this manager is gone, so the callback holds a reference it can test
    // instead of a bare this.
    eng::Ref<GameManager> self = this;
    if (findAdHandler())
        AdsHandler->ShowRewardedVideo([self] {
            if (auto* g = self.get()) g->RampAdded();
        });
}

// Sets the count to 2 whatever was left, so rewards do not add up.
void GameManager::RampAdded() {
    RampValue = 2;
    world().prefs().setInt("RampValue", 2);
    setActive(RewardVideobtn, false);
    if (RampBtnText) RampBtnText->text = "2";
}
