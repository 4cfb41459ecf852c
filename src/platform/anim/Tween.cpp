/*
 * Steps one tween on its own clock: advance adds up time and writes eased values through _apply,
 * leaving the last write to finish.
 */
#include "platform/anim/Tween.h"

namespace platform {

Tween::Tween(std::uint64_t id, TweenTarget target, float seconds, std::function<void(float)> apply,
             std::uint64_t bornFrame)
    : _id(id), _target(std::move(target)), _duration(seconds), _apply(std::move(apply)),
      _bornFrame(bornFrame) {}

bool Tween::targets(const Object& key, TweenChannel channel) const {
    return isActive() && _target.key == &key && _target.channel == channel;
}

Tween::Progress Tween::advance(float gameDelta, float realDelta) {
    if (!isActive()) {
        _ended = true;
        return Progress::Gone;
    }
    _elapsed += _realTime ? realDelta : gameDelta;
    const double run = _elapsed - _delay;
    if (run < 0) return Progress::Running;
    // A zero duration ends here as soon as the delay is over, so the division below never has 0
    // under it.
    if (run >= _duration - kEndToleranceSeconds) {
        finish();
        return Progress::Reached;
    }
    _apply(evaluate(_ease, static_cast<float>(run / _duration)));
    return Progress::Running;
}

void Tween::finish() {
    if (!isActive()) return;
    // Set before the last write, so a call back into this tween from _apply finds it ended.
    _ended = true;
    if (_apply) _apply(1.0f);
}

std::function<void()> Tween::takeCompletion() {
    auto done = std::move(_onComplete);
    _onComplete = nullptr;
    return done;
}

} // namespace platform
