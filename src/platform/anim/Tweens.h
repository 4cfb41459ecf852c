#pragma once
// Tweens: the manager that runs every tween of an engine in the frame's tween step (after
// routines and delayed calls). Every engine owns one among its modules (EngineModules), so
// it lives as long as the engine and game code just calls the functions in Tweening.h.
//
// Timing: a tween made during frame N (or between frames N and N+1) takes its first step
// in frame N+1's tween step and ends in the first step whose accumulated time reaches its
// delay + duration, so a 0.2 s tween at 60 fps ends on the 12th frame after the one that
// made it. Duration 0 writes the end value at the next step. Tweens step in creation
// order; one made by a completion waits for the next frame like any other.
//
// A completion runs at most once, after the end value is written, and may start tweens
// or kill any (its own target's included). Killing per target never runs completions.
// Main thread only. Including this header also gives the tween:: calls (Tweening.h).
#include "platform/anim/Tween.h"
#include "platform/anim/TweenHandle.h"
#include "platform/anim/Tweening.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class Time;

class Tweens final : public Object {
  public:
    // The running engine's manager; null when no engine runs.
    static Tweens* current();

    explicit Tweens(const Time& clock);
    ~Tweens() override;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // Starts a tween; `apply` gets the eased progress (see Tween). A negative or
    // non-finite duration is logged and read as 0.
    TweenHandle start(TweenTarget target, float seconds, std::function<void(float)> apply);
    Tween* find(std::uint64_t id); // null once the tween has ended

    void advance(float gameDelta, float realDelta);

    void kill(std::uint64_t id, bool complete);
    void killAll(const Object& key, TweenChannel channel);
    bool isTweening(const Object& key, TweenChannel channel) const;
    std::size_t activeCount() const;

  private:
    const Time& _clock;
    std::vector<std::unique_ptr<Tween>> _tweens;
    std::uint64_t _nextId = 1;
};

} // namespace platform
