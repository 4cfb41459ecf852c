#pragma once
// LocalNotifications: the phone's local notification service: channels, notifications
// scheduled for a local time (also delivered while the game is closed), withdrawing them,
// and a listener called when one is delivered while the game runs (on the main thread).
// Owned by Services; lives until Services::reset(). Main thread only.
#include "platform/services/Notification.h"
#include "platform/services/NotificationChannel.h"

#include <functional>
#include <string>

namespace platform {

class LocalNotifications {
  public:
    virtual ~LocalNotifications() = default;
    // Whether reminders reach the player here (a phone's service does; a desktop has none of
    // the kind): the menu shows its reminder switch only where they do.
    virtual bool canRemind() const = 0;
    virtual void registerChannel(const NotificationChannel& channel) = 0;
    virtual void setReceivedListener(std::function<void()> listener) = 0;
    // Withdraws every pending and shown notification of the game.
    virtual void cancelAll() = 0;
    // The service's identifier for the notification; 0 when nothing was scheduled.
    virtual int send(const Notification& notification, const std::string& channelId) = 0;
};

} // namespace platform
