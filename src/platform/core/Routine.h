#pragma once
// Routines: timed sequences written as C++20 coroutines. A function returning Routine may
// co_await:
//   wait::seconds(s)   s seconds of game time (follows the time scale)
//   wait::realSeconds(s) s seconds of real time
//   wait::nextFrame()  one frame, whatever the time scale
//   wait::endOfFrame() the end of this frame, after drawing
//   wait::until(pred)  the first frame in which pred() is true (pass a named
//                      std::function: GCC 12 destroys lambda temporaries inside a
//                      co_await expression too early)
//   another Routine    started at once; resumes the caller the moment it ends
//   an AsyncOperation  resumes once the operation is done
//   a TweenHandle      resumes right after the tween's completion, in that tween step;
//                      a tween killed without completing stops the routine there
// Starting a routine (Component::startRoutine) runs it at once up to its first wait.
// Routines interleave only at their waits. A routine belongs to its owner and is destroyed
// (never resumed again) when the owner is destroyed or deactivated; cleanup that must run
// belongs in RAII guards. Main thread only.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace platform {

class AsyncOperation;
struct RoutineTask;
using RoutineId = std::uint64_t;

class [[nodiscard("a Routine does nothing until it is started or awaited")]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct Resumer {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(Handle h) noexcept {
                    auto next = h.promise().continuation;
                    return next ? next : std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return Resumer{};
        }
        void return_void() {}
        void unhandled_exception() { std::terminate(); } // nothing thrown crosses a routine
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(_handle); }
    bool done() const { return !_handle || _handle.done(); }
    Handle handle() const { return _handle; }

    // Awaiting a routine runs it as part of the caller.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept {
            child.promise().task = parent.promise().task;
            child.promise().continuation = parent;
            return child;
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() & noexcept { return Awaiter{_handle}; }
    Awaiter operator co_await() && noexcept { return Awaiter{_handle}; }

private:
    explicit Routine(Handle h) : _handle(h) {}
    void reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

// What a suspended routine is waiting for; kept on its task by the scheduler.
// Signal: resumed by a wake() from whatever it waits on (a tween's completion), at that moment.
enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Until, Operation, Signal };

namespace detail {
void suspendOn(Routine::Handle leaf, WaitKind kind, double seconds);
void suspendUntil(Routine::Handle leaf, std::function<bool()> predicate);
void suspendOnOperation(Routine::Handle leaf, std::shared_ptr<AsyncOperation> operation);
// Suspends until wakeRoutine(id) with the id returned; while `pending` reads false before
// that, the routine is stopped where it is (what it waited on ended without answering).
// Returns 0 when the routine runs outside the scheduler.
RoutineId suspendOnSignal(Routine::Handle leaf, std::function<bool()> pending);
void wakeRoutine(RoutineId id);

struct TimedAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { suspendOn(h, kind, seconds); }
    void await_resume() const noexcept {}
};
struct UntilAwaiter {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Routine::Handle h) { suspendUntil(h, std::move(predicate)); }
    void await_resume() const noexcept {}
};
} // namespace detail

namespace wait {
inline detail::TimedAwaiter seconds(double s) { return {WaitKind::GameSeconds, s}; }
inline detail::TimedAwaiter realSeconds(double s) { return {WaitKind::RealSeconds, s}; }
inline detail::TimedAwaiter nextFrame() { return {WaitKind::NextFrame, 0}; }
inline detail::TimedAwaiter endOfFrame() { return {WaitKind::EndOfFrame, 0}; }
inline detail::UntilAwaiter until(std::function<bool()> predicate) { return {std::move(predicate)}; }
} // namespace wait

// Waits `seconds` of game time (standing still at time scale 0), then runs `action` unless
// it is empty. Whoever receives the routine starts it.
inline Routine runAfter(std::function<void()> action, double seconds) {
    co_await wait::seconds(seconds);
    if (action) action();
}

} // namespace platform
