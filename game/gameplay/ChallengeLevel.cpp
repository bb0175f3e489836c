/*
 * Runs a parking or drift level from start to completion. begin() puts the player in the car,
 * moves it to the start and hands the time limit to the HUD; from then on onUpdate tests the goal
 * for its kind until complete() reports success to the HUD. Cones work on the same HUD from their
 * collision callback, cutting its time or failing the level.
 */
#include "game/gameplay/ChallengeLevel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/controls.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/core/DataHolder.h"
#include "game/drift/ScoreManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/UIManager_Pro.h"

namespace {
constexpr int kDriftLevels = 10;
constexpr float kDriftTopSpeed = 80;  // the driving settings' drift preset
}  // namespace

void ChallengeLevel::onStart() {
    begin();
}

void ChallengeLevel::begin() {
    GameManager* gm = GameManager::Instance;
    UIManager_Pro* hud = UIManager_Pro::Instance;
    if (!gm || !hud) {
        eng::Log::error("A parking or drift level needs the gameplay controller and the HUD");
        return;
    }
    // Must come first: it replaces the character in CurrentPlayer with the drivable car, which the
    // lines below then move and tune.
    gm->GetInCar();
    if (eng::GameObject* car = gm->CurrentPlayer.get(); car && PlayerPos) {
        car->setActive(false);
        auto& start = PlayerPos->transform();
        car->transform().setPositionAndRotation(start.position(), start.rotation());
        car->setActive(true);
    }
    hud->TotalTime = TimeLimit;
    hud->GameGoing = true;
    if (hud->ObjectiveTxt && !objective.empty()) hud->ObjectiveTxt->text = objective;
    if (kind == Kind::Drift) {
        if (ScoreManager* s = ScoreManager::instance) s->TotalScoreCounter = 0;
        // The arena is driven on the drift behaviour, as its settings button would set it.
        auto& vehicles = eng::VehicleSystem::of(world());
        vehicles.settings.behaviorType = eng::BehaviorType::Drift;
        if (auto* v = gm->CurrentPlayer ? gm->CurrentPlayer->getComponent<eng::VehicleController>() : nullptr)
            v->maxSpeed = kDriftTopSpeed;
    }
    // Set only when both the controller and the HUD were there; otherwise onUpdate never judges
    // the level.
    started_ = true;
}

bool ChallengeLevel::carInBay() const {
    GameManager* gm = GameManager::Instance;
    if (!gm || gm->onFoot() || !Bay) return false;
    const eng::Transform& car = gm->CurrentPlayer->transform();
    const eng::Transform& bay = Bay->transform();
    eng::Vec3 d = car.position() - bay.position();
    eng::Vec3 along = bay.forward(), across = bay.right();
    // Dropping the height compares positions on the ground plane only, so the car's origin may sit
    // above or below the bay's.
    along.y = across.y = d.y = 0;
    if (std::fabs(eng::dot(d, across)) > bayHalfWidth || std::fabs(eng::dot(d, along)) > bayHalfLength)
        return false;
    eng::Vec3 f = car.forward();
    f.y = 0;
    float c = eng::dot(f.normalized(), along.normalized());
    // The absolute value accepts a car parked nose first or backed in: 170 degrees off the bay's
    // heading counts as 10, within the default 20. The clamp keeps rounding above 1 from making
    // acos return NaN.
    return std::acos(eng::clampf(std::fabs(c), -1, 1)) * eng::kRad2Deg <= bayMaxAngle;
}

void ChallengeLevel::onUpdate() {
    UIManager_Pro* hud = UIManager_Pro::Instance;
    if (!started_ || done_ || !hud || !hud->GameGoing) return;
    if (kind == Kind::Parking) {
        GameManager* gm = GameManager::Instance;
        auto* v = gm && !gm->onFoot() ? gm->CurrentPlayer->getComponent<eng::VehicleController>() : nullptr;
        // With no drivable vehicle the speed reads as 1000, far above the default stillSpeed, so
        // the hold cannot build up.
        float speed = v ? v->speed() : 1000.0f;
        // The time must be unbroken: one frame outside the bay or too fast sets it back to 0.
        held_ = carInBay() && speed < stillSpeed ? held_ + world().time().deltaTime() : 0.0f;
        if (held_ >= holdSeconds) complete();
    } else if (ScoreManager* s = ScoreManager::instance; s && s->TotalScoreCounter >= targetScore) {
        complete();
    }
}

void ChallengeLevel::complete() {
    UIManager_Pro* hud = UIManager_Pro::Instance;
    // Stops onUpdate from completing the level again. The HUD is used unchecked because onUpdate
    // has already tested it.
    done_ = true;
    hud->CompleteCall();
    if (kind != Kind::Drift) return;
    // The drift picker reads its own keys: the next level opens and the picker shows its states.
    auto& prefs = world().prefs();
    int played = DataHolder::Instance ? DataHolder::Instance->CurrentLevel - 1 : prefs.getInt("levelNo", 0);
    // Level indexes count from 0 here. Finishing CurrentLevel 3 gives played 2 and opens index 3;
    // finishing 10 would give 10 and is capped at 9. The max keeps a replay of an early level from
    // lowering what is already open.
    int open = std::min(kDriftLevels - 1, std::max(prefs.getInt("unlockedlevel", 0), played + 1));
    prefs.setInt("unlockedlevel", open);
    prefs.setInt("LevelBought", 10);
}

void ParkingCone::onCollisionEnter(const eng::Collision& collision) {
    if (hit || !collision.gameObject) return;
    eng::GameObject* other = collision.gameObject;
    // The collider touched may sit on a child of the car, so the tag is read from the object that
    // holds the rigidbody.
    if (auto* body = collision.rigidbody) other = &body->gameObject();
    if (!other->compareTag("Player")) return;
    hit = true;
    UIManager_Pro* hud = UIManager_Pro::Instance;
    if (!hud || !hud->GameGoing) return;
    if (costSeconds > 0) {
        // Never goes below zero: a 10 second cost with 4 seconds left leaves 0.
        hud->TotalTime = std::max(0.0f, hud->TotalTime - costSeconds);
        eng::Log::info("Cone hit: " + std::to_string(static_cast<int>(costSeconds)) + " s off the clock");
    } else {
        eng::Log::info("Cone hit: level failed");
        hud->FailCall();
    }
}
