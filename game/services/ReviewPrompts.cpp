/*
 * Decides when to ask for a rating, handles the player's answer and runs the in-app review. The
 * parts share their state through preferences: the completed-level count and the ask-again mark
 * gate PromoAdsRemove, while a non-zero rating status silences both openers. Opening a panel slows
 * the game, and either answer, stars or "Not now", restores time scale and volume.
 */
#include "game/services/ReviewPrompts.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/services/AppOpenAdController.h"
#include "game/services/LogEvent.h"

using namespace review_prompt;

namespace {
bool rated(eng::World& world) {
    return world.prefs().getInt(kRateUsStatus, 0) != 0;
}
}  // namespace

void review_prompt::NoteLevelCompleted(eng::World& world) {
    world.prefs().setInt(kCompletedLevels, world.prefs().getInt(kCompletedLevels, 0) + 1);
}

// ---------------------------------------------------------------- openers

rateUsManager* rateUsManager::instance = nullptr;

void rateUsManager::onStart() {
    if (rated(world())) return;
    // The first instance survives scene loads, so a second one arriving with a later scene removes
    // its whole object.
    if (instance && instance != this) {
        world().destroy(&gameObject());
        return;
    }
    instance = this;
    world().dontDestroyOnLoad(&gameObject());
}

void rateUsManager::onDestroy() {
    // A duplicate being destroyed must not clear the pointer to the survivor.
    if (instance == this) instance = nullptr;
}

void rateUsManager::activeRateUs() {
    if (rated(world())) return;
    auto* panel = rateUsObject.get();
    if (!panel) {
        // Slowing and muting the game with no panel to tap would leave it that way.
        eng::Log::warning("rateUsManager: no rating panel to open");
        return;
    }
    panel->setActive(true);
    world().time().setTimeScale(kPanelTimeScale);
    world().listenerVolume = 0;
}

void PromoAdsRemove::onEnable() {
    if (!isReview || rated(world())) return;
    auto& prefs = world().prefs();
    const int completed = prefs.getInt(kCompletedLevels, 0);
    // Both thresholds must be met. After "Not now" at 4 completed levels the mark is 7, so levels
    // 5 and 6 pass without a prompt.
    if (completed < MinCompletedLevels || completed < prefs.getInt(kAskAgainAt, 0)) return;
    if (auto* panel = ReviewPanel.get()) {
        panel->setActive(true);
        world().time().setTimeScale(kPanelTimeScale);
    }
}

// ---------------------------------------------------------------- star panel

void ReviewHandling::FillStars(float fillAmount) {
    // 5 x 0.6 is a hair above 3 in floating point; the tapped star is the last one lit.
    int lit = static_cast<int>(std::ceil(5.0 * fillAmount - 1e-4));
    // Lights stars from the first on: 0.4 gives ceil(1.9999) = 2. The size check covers a list
    // shorter than the rating.
    for (int i = 0; i < lit && i < static_cast<int>(AllStars.size()); ++i)
        if (auto* star = AllStars[i].get()) star->setActive(true);
    // Three stars or more open the review object, fewer go to LetterClick; both branches store the
    // rated status, so the openers stay quiet afterwards. The tolerance keeps a rounded 0.6 on the
    // upper side.
    if (fillAmount >= 0.6f - 1e-6f) {
        // Coming back from the store must not greet the player with an app-open ad.
        if (AppOpenAdController::Instance) AppOpenAdController::Instance->AdShowing = true;
        if (auto* review = ReviewObject.get()) review->setActive(true);
        world().prefs().setInt(kRateUsStatus, kRated);
    } else {
        LetterClick();
    }
    // The delayed close runs as a sequence on this object; when it is inactive the panel is closed
    // at once instead.
    if (gameObject().activeInHierarchy())
        startSequence(ClosePanel());
    else if (auto* panel = ReviewPannel.get())
        panel->setActive(false);
    if (auto* hand = Hand.get()) hand->setActive(false);
    world().listenerVolume = 1;
    world().time().setTimeScale(1);
}

void ReviewHandling::NotNow() {
    auto& prefs = world().prefs();
    // Counts from the levels completed now, not from the previous mark, so repeated refusals push
    // the prompt on by three levels each time.
    prefs.setInt(kAskAgainAt, prefs.getInt(kCompletedLevels, 0) + kLevelsAfterNotNow);
    if (auto* panel = ReviewPannel.get()) panel->setActive(false);
    world().listenerVolume = 1;
    world().time().setTimeScale(1);
}

eng::Sequence ReviewHandling::ClosePanel() {
    co_await eng::Wait{kCloseSeconds};
    if (auto* panel = ReviewPannel.get()) panel->setActive(false);
}

void ReviewHandling::LetterClick() {
    world().prefs().setInt(kRateUsStatus, kRated);
}

void ReviewHandling::starClick(const std::string& name) {
    LogEvent::LogGAEvent(world(), name);
}

// ---------------------------------------------------------------- review flow

void ReviewManger::onStart() {
    startSequence(RequestReview());
}

eng::Sequence ReviewManger::RequestReview() {
    _reviewManager = std::make_unique<sdk::review::ReviewManager>(world());
    auto request = _reviewManager->requestReviewFlow();
    // Named awaitables: g++ 12 mishandles temporaries with non-trivial captures in co_await.
    eng::WaitUntil requested{[request] { return request->isDone; }};
    co_await requested;
    // A failed request ends the flow silently, before any review info exists to launch with.
    if (request->error != sdk::review::ReviewErrorCode::NoError) co_return;
    _playReviewInfo = std::make_shared<sdk::review::ReviewInfo>(request->result);
    auto launch = _reviewManager->launchReviewFlow(*_playReviewInfo);
    eng::WaitUntil launched{[launch] { return launch->isDone; }};
    co_await launched;
    // The info serves a single launch and is dropped once that is done.
    _playReviewInfo.reset();
}
