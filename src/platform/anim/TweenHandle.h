#pragma once
// TweenHandle: a small copyable link to one tween, returned by the calls that start
// tweens. The settings calls return a copy so they chain:
//   tween::scale(piece, {1, 1, 1}, 0.2f).ease(Ease::OutBack).onComplete([] { ... });
// Settings are meant to be given at once, before the tween's first step (the next frame).
// Once the tween has ended (or its target or the manager is gone) every call is a no-op
// and isActive() is false. Main thread only.
#include "platform/anim/Ease.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <functional>

namespace platform {

class Tween;
class Tweens;

class TweenHandle {
  public:
    TweenHandle() = default; // an ended tween
    TweenHandle(Tweens& manager, std::uint64_t id);

    TweenHandle ease(Ease ease) const;
    // Runs once, after the end value has been written; may start or kill tweens.
    TweenHandle onComplete(std::function<void()> done) const;
    // Seconds to hold before moving; the start value is still the one at creation.
    TweenHandle delay(float seconds) const;
    // Counts real time, so the tween runs while the game's time scale is 0.
    TweenHandle useRealTime(bool on = true) const;

    bool isActive() const;
    // Ends the tween. With `complete`, the end value is written and the completion runs.
    void kill(bool complete = false) const;

    std::uint64_t id() const { return _id; }

    // `co_await tween` in a routine goes on right after the tween's completion (its own
    // onComplete first), in the same tween step, just as a completion callback would; a
    // tween that has already ended goes on at once; one killed without completing, or whose
    // target dies, stops the routine there. Set onComplete before awaiting, not after.
    struct Awaiter;
    Awaiter operator co_await() const;

  private:
    Tween* tween() const;

    Ref<Tweens> _manager;
    std::uint64_t _id = 0;
};

struct TweenHandle::Awaiter {
    TweenHandle tween;
    bool await_ready() const { return !tween.isActive(); }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

inline TweenHandle::Awaiter TweenHandle::operator co_await() const { return {*this}; }

} // namespace platform
