#pragma once
// NotificationChannel: the settings of one channel that notifications are sent on; the
// channel must be registered before the first notification uses it. Plain value.
#include <string>

namespace platform {

struct NotificationChannel {
    std::string id{};
    std::string name{};
    std::string description{};
    int importance = 3; // none 0, low 2, default 3, high 4
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false; // the device's own pattern
    int lockScreenVisibility = 1; // secret -1, private 0, public 1
    friend bool operator==(const NotificationChannel&, const NotificationChannel&) = default;
};

} // namespace platform
