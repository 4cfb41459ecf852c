#pragma once
// TweenHandle: a small copyable link to one tween, returned by the calls that start
// tweens. The settings calls return a copy so they chain:
//   tween::scale(piece, {1, 1, 1}, 0.2f).ease(Ease::OutBack).onComplete([] { ... });
// Settings are meant to be given at once, before the tween's first step (the next frame).
// Once the tween has ended (or its target or the manager is gone) every call is a no-op
// and isActive() is false. Main thread only.
#include "platform/anim/Ease.h"
#include "platform/core/Ref.h"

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

  private:
    Tween* tween() const;

    Ref<Tweens> _manager;
    std::uint64_t _id = 0;
};

} // namespace platform
