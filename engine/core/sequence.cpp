/*
 * Each awaiter writes into the coroutine's promise what it waits for, and World::runSequences()
 * reads that note once a frame to decide when to resume.
 */
#include "engine/core/sequence.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {

void Sequence::promise_type::unhandled_exception() {
    // The coroutine calls this while its exception is being handled, so there is one to rethrow.
    // Swallowing it ends this sequence and lets the frame go on.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::error(std::string("A timed sequence failed: ") + e.what());
    } catch (...) {
        Log::error("A timed sequence failed");
    }
}

static World& world() { return *World::current(); }

void Wait::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    p.kind = WaitKind::ScaledSeconds;
    p.wakeAt = world().time().time() + seconds;
}

void WaitRealtime::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    p.kind = WaitKind::RealSeconds;
    p.wakeAt = world().time().unscaledTime() + seconds;
}

void NextFrame::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    p.kind = WaitKind::NextFrame;
    // Resuming needs a higher frame count, so the wait cannot end within the frame that began it.
    p.frame = world().time().frameCount();
}

void WaitUntil::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    p.kind = WaitKind::Condition;
    p.condition = condition;
}

}  // namespace eng
