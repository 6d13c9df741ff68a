#pragma once
// Timed sequences: C++20 coroutines that belong to a behaviour. A behaviour method returning
// Sequence may co_await NextFrame(), Frames(n), Seconds(s), RealSeconds(s) or Until(predicate).
// The engine resumes waiting sequences once per frame after the per-frame steps; a sequence ends
// when its behaviour's object is deactivated or destroyed, or on StopAllSequences.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace st {

enum class WaitKind : std::uint8_t { None, NextFrame, Frames, GameSeconds, RealSeconds, Until };

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double amount = 0;                 // frames or seconds
    std::function<bool()> condition;  // for Until
};

class Sequence {
public:
    struct promise_type {
        WaitRequest wait;
        std::exception_ptr error;
        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

// Awaitable that records what the sequence waits for and suspends it.
struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) noexcept { h.promise().wait = std::move(request); }
    void await_resume() const noexcept {}
};

inline WaitAwaiter NextFrame() { return {{WaitKind::NextFrame, 1, {}}}; }
inline WaitAwaiter Frames(int n) { return {{WaitKind::Frames, double(n < 1 ? 1 : n), {}}}; }
inline WaitAwaiter Seconds(double s) { return {{WaitKind::GameSeconds, s, {}}}; }
inline WaitAwaiter RealSeconds(double s) { return {{WaitKind::RealSeconds, s, {}}}; }
inline WaitAwaiter Until(std::function<bool()> condition) {
    return {{WaitKind::Until, 0, std::move(condition)}};
}

// Identifies a running sequence for StopSequence.
using SequenceId = std::uint64_t;

}  // namespace st
