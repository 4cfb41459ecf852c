/*
 * Stands in for notifications where none are shown: each call only writes an info line, and
 * nothing is scheduled or remembered.
 */
#include "platform/services/DesktopLocalNotifications.h"

#include "platform/core/Log.h"

namespace platform {

void DesktopLocalNotifications::registerChannel(const NotificationChannel& channel) {
    logInfo("Notifications: channel \"" + channel.id + "\" (" + channel.name +
            ") noted; this platform shows none");
}

void DesktopLocalNotifications::cancelAll() {
    logInfo("Notifications: nothing to cancel on this platform");
}

int DesktopLocalNotifications::send(const Notification& notification, const std::string& channelId) {
    logInfo("Notifications: not sent on this platform: \"" + notification.title + "\" on " + channelId +
            " at " + notification.fireTime.toText());
    // Every send returns 0, so the result cannot tell one notification from another.
    return 0;
}

} // namespace platform
