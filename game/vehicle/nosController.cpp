/*
 * Runs the nitro as two chained sequences: Boost() starts drain(), which empties the meter and
 * then starts refill(), which fills it again. The fill image is itself the meter, with no separate
 * value behind it. Apart from that cycle, a stored charge count decides whether nosPressed() and
 * nosReleased() have any effect, and the ad callbacks change that count.
 */
#include "game/vehicle/nosController.h"

#include <sstream>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/vehicle/GameLink.h"

nosController* nosController::_instance = nullptr;

namespace {
constexpr const char* kCharges = "nitro";

std::string number(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
}  // namespace

void nosController::onStart() {
    _instance = this;
    // Only a missing key gets the first charge; a stored 0 stays 0 on later starts.
    if (!world().prefs().hasKey(kCharges)) world().prefs().setInt(kCharges, 1);
}

void nosController::onDestroy() {
    // A newer instance may have taken the slot, and it must not be cleared by the old one.
    if (_instance == this) _instance = nullptr;
}

int nosController::charges() const { return world().prefs().getInt(kCharges, 0); }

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
}

void nosController::nosReleased() {
    if (charges() < 1) return;
    if (auto* g = gasBtn.get()) g->pressing = false;
    // The charge is paid on release, so one hold costs one charge however long it lasts.
    world().prefs().setInt(kCharges, charges() - 1);
}

void nosController::BoostAd() {
    // The ad may finish after this component is gone, so the callback holds a reference it can
    // test instead of a raw pointer.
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

void nosController::NitroAdd() { NitroAfterAd(); }

void nosController::NitroAfterAd() {
    if (auto* b = nos.get()) b->interactable = true;
    world().prefs().setInt(kCharges, 2);
}

void nosController::Boost() {
    OneShot = true;
    // A partly filled meter stops here, which keeps a press from starting a second sequence over a
    // running one.
    if (meter() != 1.0f) return;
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
    // Closes a share of the remaining gap: from 60 toward 90 with dt 0.1 the view moves by 30 *
    // 0.2 to 66. The clamp prevents overshoot on long frames.
    gamelink::setCameraFieldOfView(world(), f + (toward - f) * eng::clamp01(2 * dt));
}

eng::Sequence nosController::drain(float d) {
    float elapsed = 0;
    float start = meter();
    eng::Log::info("working" + number(start));
    while (elapsed < d) {
        float dt = world().time().deltaTime();
        elapsed += dt;
        // Linear from the starting fill: a full meter is at 0.6 after 2 of 5 seconds.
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
}

eng::Sequence nosController::refill(float d) {
    float elapsed = 0;
    float start = meter();
    while (elapsed < d) {
        elapsed += world().time().deltaTime();
        setFill(start + (1 - start) * eng::clamp01(elapsed / d));
        co_await eng::NextFrame{};
    }
    // Boost() compares the meter with exactly 1, so the end value is written outright.
    setFill(1);
    OneShot = true;
    if (auto* n = nosBtn.get())
        if (auto* b = n->getComponent<eng::Button>()) b->interactable = true;
    moveFieldOfView(50, world().time().deltaTime());
    gamelink::setLeaveCarButtonVisible(world(), true);
}
