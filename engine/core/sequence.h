#pragma once
// Timed sequences: C++20 coroutines that run across frames.
//
//   eng::Sequence Blink() {
//       while (true) { flip(); co_await eng::Wait(0.5f); }
//   }
//   startSequence(Blink());
//
// The first step runs inside startSequence. A sequence stops when its object is deactivated
// or destroyed. Write sequences as member functions (or take arguments by value): a lambda
// coroutine's captures die with the lambda.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace eng {

enum class WaitKind { None, ScaledSeconds, RealSeconds, NextFrame, Condition };

class Sequence {
public:
    struct promise_type {
        WaitKind kind = WaitKind::None;
        double wakeAt = 0;
        long frame = 0;
        std::function<bool()> condition;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (h_) h_.destroy();
    }

    Handle release() { return std::exchange(h_, {}); }

private:
    Handle h_{};
};

// Waits that many seconds of scaled game time (stands still at time scale 0).
struct Wait {
    // A constructor rather than an aggregate: Wait(0.5f) must build with compilers that lack
    // parenthesised aggregate initialisation (Clang 14).
    constexpr explicit Wait(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits that many seconds of real time, whatever the time scale.
struct WaitRealtime {
    constexpr explicit WaitRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes on the first frame on which the condition holds (checked once per frame).
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

using SequenceId = uint64_t;

}  // namespace eng
