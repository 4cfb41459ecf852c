/*
 * A handle looks its tween up by id on each call instead of keeping a pointer, so one kept past
 * the end of the tween or the manager resolves to null and does nothing.
 */
#include "platform/anim/TweenHandle.h"

#include "platform/anim/Tweens.h"

#include <cmath>

namespace platform {

TweenHandle::TweenHandle(Tweens& manager, std::uint64_t id) : _manager(manager), _id(id) {}

Tween* TweenHandle::tween() const {
    Tweens* manager = _manager.get();
    return manager ? manager->find(_id) : nullptr;
}

TweenHandle TweenHandle::ease(Ease ease) const {
    if (Tween* t = tween()) t->setEase(ease);
    return *this;
}

TweenHandle TweenHandle::onComplete(std::function<void()> done) const {
    if (Tween* t = tween()) t->setOnComplete(std::move(done));
    return *this;
}

TweenHandle TweenHandle::delay(float seconds) const {
    // A negative, infinite or NaN delay becomes 0, so the tween still gets to run.
    if (Tween* t = tween()) t->setDelay(std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f);
    return *this;
}

TweenHandle TweenHandle::useRealTime(bool on) const {
    if (Tween* t = tween()) t->setRealTime(on);
    return *this;
}

bool TweenHandle::isActive() const {
    return tween() != nullptr;
}

void TweenHandle::Awaiter::await_suspend(Routine::Handle routine) const {
    const TweenHandle handle = tween;
    const RoutineId id = detail::suspendOnSignal(routine, [handle] { return handle.isActive(); });
    Tween* t = handle.tween();
    if (!t || id == 0) return;
    // The wrapper takes over the completion slot and runs the earlier callback before waking the
    // routine. A later onComplete would replace the wrapper, and the wake-up would be lost with
    // it.
    t->setOnComplete([prior = t->takeCompletion(), id] {
        if (prior) prior();
        detail::wakeRoutine(id);
    });
}

void TweenHandle::kill(bool complete) const {
    if (Tweens* manager = _manager.get()) manager->kill(_id, complete);
}

} // namespace platform
