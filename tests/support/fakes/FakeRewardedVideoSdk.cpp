/*
 * The mutex guards the handlers and pause notices, while availability and the show count are
 * atomics. Each fire function copies one handler through events() and calls it with the lock
 * released, on whichever thread it was called from.
 */
#include "support/fakes/FakeRewardedVideoSdk.h"

#include <thread>

namespace platform {

void FakeRewardedVideoSdk::onApplicationPause(bool paused) {
    std::lock_guard lock(_mutex);
    _pauseNotices.push_back(paused);
}

void FakeRewardedVideoSdk::setEvents(RewardedVideoEvents events) {
    std::lock_guard lock(_mutex);
    _events = std::move(events);
}

// Handlers are copied out under the lock and called outside it, so a handler may call
// back into the SDK without deadlocking.
RewardedVideoEvents FakeRewardedVideoSdk::events() const {
    std::lock_guard lock(_mutex);
    return _events;
}

void FakeRewardedVideoSdk::fireClosed() {
    // The handler is a copy of its own, so it stays valid even if setEvents replaces the set while
    // it runs.
    if (auto handler = events().closed) handler();
}

void FakeRewardedVideoSdk::fireAvailability(bool available) {
    // Stored before the handler runs, so a handler that asks isRewardedVideoAvailable already sees
    // the new value.
    _available = available;
    if (auto handler = events().availabilityChanged) handler(available);
}

void FakeRewardedVideoSdk::fireRewarded() {
    if (auto handler = events().rewarded) handler();
}

void FakeRewardedVideoSdk::fireShowFailed() {
    if (auto handler = events().showFailed) handler();
}

void FakeRewardedVideoSdk::runOnOtherThread(const std::function<void()>& fire) {
    std::thread thread(fire);
    // Joining keeps `fire` and whatever it captured by reference alive until the thread ends.
    thread.join();
}

std::vector<bool> FakeRewardedVideoSdk::pauseNotices() const {
    std::lock_guard lock(_mutex);
    return _pauseNotices;
}

bool FakeRewardedVideoSdk::hasSubscribers() const {
    std::lock_guard lock(_mutex);
    return _events.closed || _events.availabilityChanged || _events.rewarded || _events.showFailed;
}

} // namespace platform
