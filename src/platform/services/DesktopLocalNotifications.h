#pragma once
// DesktopLocalNotifications: a desktop has no notification service of the game's kind, so
// it cannot remind (the menu shows no reminder switch).
// Registering a channel is noted in the log; cancelAll and send schedule nothing (send
// answers 0) and leave a log line; the listener is kept and never called.
// Owned by Services; main thread only.
#include "platform/services/LocalNotifications.h"

namespace platform {

class DesktopLocalNotifications : public LocalNotifications {
  public:
    bool canRemind() const override { return false; }
    void registerChannel(const NotificationChannel& channel) override;
    void setReceivedListener(std::function<void()> listener) override { _listener = std::move(listener); }
    void cancelAll() override;
    int send(const Notification& notification, const std::string& channelId) override;

  private:
    std::function<void()> _listener;
};

} // namespace platform
