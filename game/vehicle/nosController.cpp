/*
 * Runs two separate nitro paths that both hold the gas pedal down. Boost needs a full meter and
 * starts a chain: drain empties the meter and widens the view, then starts refill and restoreView
 * side by side. The charge path begins in nosPressed and ends in spendCharge, either on release or
 * from onUpdate when the time is up. The meter's level lives only in the NosFiller image and the
 * charge count only in the saved preferences, so both are read afresh when needed.
 */
#include "game/vehicle/nosController.h"

#include <algorithm>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/vehicle/GameLink.h"

nosController* nosController::_instance = nullptr;

namespace {
constexpr const char* kCharges = "nitro";

// A stream prints a full meter as "1", where std::to_string would give "1.000000".
std::string number(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
}  // namespace

void nosController::onStart() {
    _instance = this;
    // The first run starts with one charge. Testing for the key rather than for zero keeps a
    // player who has spent everything at zero on the next start.
    if (!world().prefs().hasKey(kCharges)) world().prefs().setInt(kCharges, 1);
}

void nosController::onDestroy() {
    // A newer controller may have taken the slot in its onStart, so only the current holder clears
    // it.
    if (_instance == this) _instance = nullptr;
}

int nosController::charges() const {
    return world().prefs().getInt(kCharges, 0);
}

float nosController::meter() const {
    auto* f = NosFiller.get();
    return f ? f->fillAmount : 0.0f;
}

void nosController::setFill(float v) {
    if (auto* f = NosFiller.get()) f->fillAmount = v;
}

void nosController::nosPressed() {
    if (charges() < 1) return;
    if (auto* g = gasBtn.get()) g->pressing = true;
    chargeRunning_ = true;
    chargeHeld_ = 0;
}

void nosController::nosReleased() {
    // A charge that ran out while held is already spent: the release takes no second one.
    if (!chargeRunning_ || charges() < 1) return;
    spendCharge();
}

void nosController::spendCharge() {
    // Clearing the flag first makes the later release of a timed-out hold find nothing to spend. A
    // short tap costs the same whole charge as a five-second hold.
    chargeRunning_ = false;
    if (auto* g = gasBtn.get()) g->pressing = false;
    world().prefs().setInt(kCharges, std::max(0, charges() - 1));
}

void nosController::onUpdate() {
    if (chargeRunning_) {
        chargeHeld_ += world().time().deltaTime();
        if (chargeHeld_ >= kChargeSeconds) spendCharge();  // one charge is one boost, not for ever
    }
    if (auto* t = nosvalue.get()) t->text = "x" + std::to_string(charges());
}

void nosController::watchAdForNitro() {
    if (charges() > 0) {
        BoostAd();
        return;
    }
    // The video can outlast this component, so the callback keeps a Ref and does nothing once the
    // controller is gone.
    eng::Ref<nosController> self = this;
    gamelink::showRewardedVideo(world(), [self] {
        if (auto* n = self.get()) n->NitroAdd();
    });
}

void nosController::BoostAd() {
    eng::Ref<nosController> self = this;
    gamelink::showRewardedVideo(world(), [self] {
        if (auto* n = self.get()) n->BoostADDED();
    });
}

void nosController::BoostADDED() {
    world().prefs().setInt(kCharges, charges() + 2);
    nosTextValue = charges();
    if (auto* b = boostAdbtn.get()) b->setActive(false);
}

void nosController::NitroAdd() {
    NitroAfterAd();
}

void nosController::NitroAfterAd() {
    if (auto* b = nos.get()) b->interactable = true;
    world().prefs().setInt(kCharges, 2);
}

void nosController::Boost() {
    OneShot = true;
    // The exact comparison works because refill ends by writing exactly 1; a meter at 0.98 does
    // not start a boost.
    if (meter() != 1.0f) return;
    float view = 0;
    if (gamelink::cameraFieldOfView(world(), view)) {
        // Taken before drain widens the view. The view returns in one second and the refill takes
        // five, so the next boost again finds the settled view here.
        baseView_ = view;
        haveBaseView_ = true;
    }
    if (auto* w = WindEffect.get()) w->setActive(true);
    if (auto* g = gasBtn.get()) g->pressing = true;
    if (auto* n = nosBtn.get()) {
        n->NosRuning = true;
        n->pressing = true;
        if (auto* b = n->getComponent<eng::Button>()) b->interactable = false;
        n->setEnabled(false);  // lets go of its own input
    }
    for (auto* e : gamelink::currentPlayerExhausts(world())) e->setActive(true);
    startSequence(drain(kDrainSeconds));
    gamelink::setLeaveCarButtonVisible(world(), false);
}

void nosController::moveFieldOfView(float toward, float dt) {
    float f = 0;
    if (!gamelink::cameraFieldOfView(world(), f)) return;
    // Moves a share of the remaining distance: from 60 toward 90 with dt 0.02 the step is 4%,
    // giving 61.2. The clamp stops a frame longer than half a second from overshooting.
    gamelink::setCameraFieldOfView(world(), f + (toward - f) * eng::clamp01(2 * dt));
}

eng::Sequence nosController::drain(float d) {
    float elapsed = 0;
    float start = meter();
    eng::Log::info("working" + number(start));
    while (elapsed < d) {
        float dt = world().time().deltaTime();
        // Time is added before the fill is set, so the last pass reaches a ratio of 1 and leaves
        // the meter at 0. Halfway, at 2.5 seconds, a full meter shows 0.5.
        elapsed += dt;
        setFill(start + (0 - start) * eng::clamp01(elapsed / d));
        moveFieldOfView(90, dt);
        co_await eng::NextFrame{};
    }
    if (meter() <= 0.1f) {
        OneShot = false;
        for (auto* e : gamelink::currentPlayerExhausts(world())) e->setActive(false);
    }
    if (auto* w = WindEffect.get()) w->setActive(false);
    if (auto* g = gasBtn.get()) g->pressing = false;
    if (auto* n = nosBtn.get()) {
        n->NosRuning = false;
        n->pressing = false;
    }
    setFill(0);
    startSequence(refill(kRefillSeconds));
    startSequence(restoreView());
}

// The wide view belongs to the boost only: it eases back to the view the boost started from.
eng::Sequence nosController::restoreView() {
    float from = 0;
    if (!haveBaseView_ || !gamelink::cameraFieldOfView(world(), from)) co_return;
    float elapsed = 0;
    while (elapsed < kViewReturnSeconds) {
        elapsed += world().time().deltaTime();
        float t = eng::clamp01(elapsed / kViewReturnSeconds);
        // The t * t * (3 - 2 * t) curve starts and ends gently: from 90 back to 60 it gives about
        // 85.3 at a quarter of the time and 75 at half.
        gamelink::setCameraFieldOfView(world(), from + (baseView_ - from) * t * t * (3 - 2 * t));
        co_await eng::NextFrame{};
    }
    gamelink::setCameraFieldOfView(world(), baseView_);
}

eng::Sequence nosController::refill(float d) {
    float elapsed = 0;
    float start = meter();
    while (elapsed < d) {
        elapsed += world().time().deltaTime();
        setFill(start + (1 - start) * eng::clamp01(elapsed / d));
        co_await eng::NextFrame{};
    }
    setFill(1);
    OneShot = true;
    // Only now can the nitro be tapped again, and the leave-car button, hidden since Boost, comes
    // back.
    if (auto* n = nosBtn.get())
        if (auto* b = n->getComponent<eng::Button>()) b->interactable = true;
    gamelink::setLeaveCarButtonVisible(world(), true);
}
