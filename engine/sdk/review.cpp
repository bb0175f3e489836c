/*
 * Runs the two review steps as polled operations: each call returns its operation at once, and a
 * later callback from the Services queue sets isDone. A launch needs the token of a successful
 * request and no other full-screen dialog open. Its buttons and the scripted answer all end in
 * finish(), which closes the dialog and resumes the game.
 */
#include "engine/sdk/review.h"

#include "engine/core/world.h"
#include "engine/sdk/overlay.h"
#include "engine/sdk/services.h"

namespace sdk::review {

namespace {

constexpr const char* kService = "review";
constexpr const char* kDialogName = "Review dialog";

// Only the first answer counts. isDone is set by a later pump, so until then the check on the open
// dialog turns away a second tap or a scripted answer that comes late.
void finish(Services& s, const std::shared_ptr<AsyncOperation<Nothing>>& op, const char* outcome) {
    auto* d = s.currentDialog();
    if (op->isDone || !d || d->gameObject().name != kDialogName) return;
    d->close();
    s.returnToForeground();
    s.record(kService, outcome, "");
    s.post([op] { op->isDone = true; });
}

}  // namespace

std::shared_ptr<AsyncOperation<ReviewInfo>> ReviewManager::requestReviewFlow() {
    auto& s = Services::of(world_);
    s.record(kService, "request", "");
    auto op = std::make_shared<AsyncOperation<ReviewInfo>>();
    // Failure is decided at the call, so a network change during the latency doesn't alter the
    // answer.
    bool fails = !s.networkReachable() || s.settings().reviewFail == "request";
    std::string token = s.nextResponseId();
    s.post(
        [op, fails, token] {
            if (fails)
                op->error = ReviewErrorCode::ServiceUnavailable;
            else
                op->result = {token};
            op->isDone = true;
        },
        s.settings().loadLatency);
    return op;
}

std::shared_ptr<AsyncOperation<Nothing>> ReviewManager::launchReviewFlow(const ReviewInfo& info) {
    auto& s = Services::of(world_);
    s.record(kService, "launch", "");
    auto op = std::make_shared<AsyncOperation<Nothing>>();
    // Refusals go through the queue too, so the caller always gets back an operation that isn't
    // done yet.
    auto failWith = [&](ReviewErrorCode e) {
        s.post([op, e] {
            op->error = e;
            op->isDone = true;
        });
        return op;
    };
    // A failed request leaves its token empty and ends here.
    if (info.token.empty()) return failWith(ReviewErrorCode::InvalidRequest);
    if (s.settings().reviewFail == "launch" || s.fullScreenBusy())
        return failWith(ReviewErrorCode::ErrorLaunching);

    auto* dialog = OverlayDialog::create(world_, kDialogName, "Rate this game",
                                         "Tap a star, then Submit. Your review helps other players.", 1100);
    auto stars = std::make_shared<int>(0);
    Services* sp = &s;
    eng::Ref<OverlayDialog> ref(dialog);
    for (int i = 1; i <= 5; ++i) {
        // Stars sit symmetrically around the middle: i = 1 gives x = 0.18, i = 3 gives 0.5, i = 5
        // gives 0.82.
        dialog->addButton(
            std::to_string(i) + " \xE2\x98\x85", {0.5f + 0.16f * (i - 3), 0.4f}, {200, 120}, [ref, stars, i] {
                *stars = i;
                if (auto* d = ref.get())
                    if (auto* b = d->body())
                        b->text = "Your rating: " + std::to_string(i) + " of 5. Tap Submit to send it.";
            });
    }
    dialog->addButton("Submit", {0.35f, 0.15f}, {420, 120}, [sp, op, stars] {
        if (*stars > 0) finish(*sp, op, "submit");
    });
    dialog->addButton("Not now", {0.65f, 0.15f}, {420, 120}, [sp, op] { finish(*sp, op, "not-now"); });
    // finish() finds the dialog through this registration, so without it no button would close it.
    s.setCurrent(dialog);
    s.enterBackground();
    if (s.settings().reviewAnswer == Answer::Submit)
        s.post([sp, op, stars] {
            *stars = 5;
            finish(*sp, op, "submit");
        });
    if (s.settings().reviewAnswer == Answer::Dismiss) s.post([sp, op] { finish(*sp, op, "not-now"); });
    return op;
}

}  // namespace sdk::review
