#pragma once
// FakeLocalNotifications: keeps what a phone would: registered channels, pending
// notifications (send adds, cancelAll empties), and every call in order. deliver() plays a
// notification arriving while the game runs. Owned by Services (testsupport::installFakeServices) or by a
// test; main thread only.
#include "platform/services/LocalNotifications.h"

#include <vector>

namespace platform {

class FakeLocalNotifications : public LocalNotifications {
  public:
    struct Sent {
        Notification notification;
        std::string channelId;
        int id = 0;
    };

    bool canRemind() const override { return remindsHere; }
    void registerChannel(const NotificationChannel& channel) override { channels.push_back(channel); }
    void setReceivedListener(std::function<void()> listener) override;
    void cancelAll() override;
    int send(const Notification& notification, const std::string& channelId) override;

    // Calls the listener, if any; false when there is none.
    bool deliver();
    bool hasListener() const { return static_cast<bool>(_listener); }

    bool remindsHere = true; // what canRemind answers, as a phone's service would
    std::vector<NotificationChannel> channels;
    std::vector<Sent> sent;    // every send, ever
    std::vector<Sent> pending; // sent since the last cancelAll
    int cancelAllCalls = 0;
    int listenerSets = 0;

  private:
    std::function<void()> _listener;
    int _nextId = 1;
};

} // namespace platform
