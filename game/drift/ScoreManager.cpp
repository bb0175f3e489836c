/*
 * Each frame onUpdate fetches the player's vehicle and hands its heading, velocity and speed to
 * countFrame, which either adds points or runs a timeout that ends in bank(). IncreaseMultiplier,
 * EndCounting and DropScore change the same counters from outside countFrame. Text pulses and the
 * penalty are undone by callbacks scheduled one second later. Text, panel and animator references
 * are optional: an unset one is skipped.
 */
#include "game/drift/ScoreManager.h"

#include <cmath>
#include <string>

#include "engine/core/world.h"
#include "game/vehicle/VehicleLink.h"

ScoreManager* ScoreManager::instance = nullptr;

namespace {
void setText(const eng::Ref<eng::Text>& t, std::string s) {
    if (auto* text = t.get()) text->text = std::move(s);
}
void show(const eng::Ref<eng::GameObject>& o, bool on) {
    if (auto* obj = o.get()) obj->setActive(on);
}
}  // namespace

void ScoreManager::onCreate() {
    // A second manager removes its own object and returns before touching instance, which keeps
    // pointing to the first.
    if (instance && instance != this) {
        world().destroyNow(&gameObject());
        return;
    }
    instance = this;
}

void ScoreManager::onDestroy() {
    // The check keeps a duplicate's destruction from clearing the first manager's pointer.
    if (instance == this) instance = nullptr;
}

float ScoreManager::driftAngle(eng::Vec3 forward, eng::Vec3 velocity) {
    forward.y = 0;
    velocity.y = 0;
    float root = std::sqrt(forward.sqrLength() * velocity.sqrLength());
    // A car at rest has no direction of motion, so it reads as 0 degrees and the division is
    // skipped.
    if (root < 1e-15f) return 0;
    // Rounding can push the ratio just past 1, where acos would return NaN.
    float c = eng::clampf(eng::dot(forward, velocity) / root, -1, 1);
    return std::acos(c) * 57.29578f;
}

void ScoreManager::onUpdate() {
    auto& w = world();
    auto* car = vehiclelink::activePlayerVehicle(w);
    PlayerCar = car;
    if (!car) return;
    countFrame(car->transform().forward(), vehiclelink::physicsVelocity(w), vehiclelink::speed(w),
               w.time().deltaTime());
}

void ScoreManager::countFrame(eng::Vec3 forward, eng::Vec3 velocity, float speed, float dt) {
    float angle = driftAngle(forward, velocity);
    if (angle > DriftAngleOffset && speed >= DriftSpeed && !DriftPenalty) {
        StartCounterTimeout = false;
        isDrifting = true;
        ScoreCounterTimeout = 0;
        // The sum is cut to a whole number every frame: from 0, speed 80 adds 1.6 and leaves 1,
        // while speed 100 adds 2.
        ScoreCounter = static_cast<int>(static_cast<float>(ScoreCounter) + speed / 50.0f);
        setText(ScoreText, std::to_string(ScoreCounter) + " M");
        show(ScoreBG, true);
        if (ScoreMultiplier > 1) {
            setText(ScoreMultiplierText, "X" + std::to_string(ScoreMultiplier));
            show(ScoreMultiplierimage, true);
        } else {
            setText(ScoreMultiplierText, "");
            show(ScoreMultiplierimage, false);
        }
    } else {
        StartCounterTimeout = true;
        isDrifting = false;
    }
    // The timer stops at the threshold, so one pause banks once; the next drift frame sets it back
    // to 0.
    if (StartCounterTimeout && ScoreCounterTimeout < TimeoutThreshold) {
        ScoreCounterTimeout += dt;
        if (ScoreCounterTimeout >= TimeoutThreshold) {
            bank();
            setText(ScoreMultiplierText, "");
        }
    }
}

void ScoreManager::bank() {
    TotalScoreCounter += ScoreCounter * ScoreMultiplier;
    pulse(TotalScoreText, true);
    invoke(&ScoreManager::ReturnTotalScoreScale, 1.0f);
    ScoreCounter = 0;
    ScoreMultiplier = 1;
    setText(TotalScoreText, std::to_string(TotalScoreCounter));
    setText(ScoreText, "");
    show(ScoreBG, false);
}

void ScoreManager::pulse(const eng::Ref<eng::Text>& text, bool scale) {
    auto* t = text.get();
    auto* anim = t ? t->getComponent<eng::Animator>() : nullptr;
    if (!anim) return;
    anim->setBool("Scale", scale);
    anim->setBool("DeScale", !scale);
}

void ScoreManager::IncreaseMultiplier() {
    ScoreMultiplier += 1;
    pulse(ScoreMultiplierText, true);
    invoke(&ScoreManager::ReturnToNormalAnimation, 1.0f);
}

void ScoreManager::ReturnToNormalAnimation() { pulse(ScoreMultiplierText, false); }

void ScoreManager::EndCounting() {
    // Past the threshold (3 + 1 = 4 by default) countFrame cannot bank again until a new drift
    // resets the timer.
    ScoreCounterTimeout = TimeoutThreshold + 1;
    bank();  // the multiplier text stays as it was
}

void ScoreManager::ReturnTotalScoreScale() { pulse(TotalScoreText, false); }

void ScoreManager::DropScore() {
    // While this is set countFrame takes its non-drift branch, so no points are added until
    // ReturnDriftPenalty lifts it.
    DriftPenalty = true;
    ScoreCounter = 0;
    ScoreMultiplier = 1;
    invoke(&ScoreManager::ReturnDriftPenalty, 1.0f);
}

void ScoreManager::ReturnDriftPenalty() {
    setText(ScoreText, "");
    show(ScoreBG, false);
    DriftPenalty = false;
    ScoreCounter = 0;
    ScoreMultiplier = 1;
}
