#pragma once
// Tween: one running property animation. It knows its target only through the target's
// life token, so a destroyed target ends it silently; `apply` writes the property for an
// eased progress and must write the exact end value when given 1. Time (game time, or
// real time with setRealTime) is counted from creation: first the delay, then the
// duration. Owned by the Tweens manager, which drops it once it has ended; game code
// reaches it only through a TweenHandle. Main thread only.
#include "platform/anim/Ease.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

// Which property family of the target a tween drives, so that killing an object's
// transform tweens leaves its image's fades alone.
enum class TweenChannel { Transform, Graphic, Group, Value };

struct TweenTarget {
    const Object* key = nullptr;
    TweenChannel channel = TweenChannel::Value;
    std::weak_ptr<LifeToken> life;

    static TweenTarget of(const Object& object, TweenChannel channel) {
        return {&object, channel, object.lifeToken()};
    }
    bool alive() const { return !life.expired(); }
};

class Tween {
  public:
    // Within this much of its duration a tween counts as done, so the float frame steps
    // that add up to the duration finish it on that frame rather than one later.
    static constexpr double kEndToleranceSeconds = 1e-5;

    enum class Progress { Running, Reached, Gone };

    Tween(std::uint64_t id, TweenTarget target, float seconds, std::function<void(float)> apply,
          std::uint64_t bornFrame);

    std::uint64_t id() const { return _id; }
    std::uint64_t bornFrame() const { return _bornFrame; }
    bool isActive() const { return !_ended && _target.alive(); }
    bool targets(const Object& key, TweenChannel channel) const;

    void setEase(Ease ease) { _ease = ease; }
    void setDelay(float seconds) { _delay = seconds; }
    void setRealTime(bool on) { _realTime = on; }
    void setOnComplete(std::function<void()> done) { _onComplete = std::move(done); }

    // One tween step. Reached: the end value has been written and the tween has ended;
    // the caller runs the completion. Gone: it had already ended or its target died.
    Progress advance(float gameDelta, float realDelta);
    // Writes the end value and ends the tween now (a no-op once it has ended).
    void finish();
    // Ends the tween where it is.
    void cancel() { _ended = true; }
    // The completion, handed out once; empty afterwards.
    std::function<void()> takeCompletion();

  private:
    std::uint64_t _id;
    TweenTarget _target;
    double _duration;
    double _delay = 0;
    double _elapsed = 0;
    std::function<void(float)> _apply;
    std::function<void()> _onComplete;
    std::uint64_t _bornFrame;
    Ease _ease = kDefaultEase;
    bool _realTime = false;
    bool _ended = false;
};

} // namespace platform
