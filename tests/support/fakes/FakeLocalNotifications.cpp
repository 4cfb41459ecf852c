/*
 * Sending writes the same record to two lists: one keeps the full history, the other is emptied by
 * cancelAll.
 */
#include "support/fakes/FakeLocalNotifications.h"

namespace platform {

void FakeLocalNotifications::setReceivedListener(std::function<void()> listener) {
    ++listenerSets;
    _listener = std::move(listener);
}

void FakeLocalNotifications::cancelAll() {
    ++cancelAllCalls;
    pending.clear();
}

int FakeLocalNotifications::send(const Notification& notification, const std::string& channelId) {
    // Ids run 1, 2, 3 and do not restart after cancelAll.
    Sent record{notification, channelId, _nextId++};
    sent.push_back(record);
    pending.push_back(std::move(record));
    // The local record was moved from, so the id is read from the stored copy.
    return sent.back().id;
}

bool FakeLocalNotifications::deliver() {
    if (!_listener) return false;
    auto listener = _listener; // the listener may replace itself
    listener();
    return true;
}

} // namespace platform
