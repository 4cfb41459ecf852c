#pragma once
// Notification: one local notification to be fired at a local date and time and then every
// repeat interval, also while the game is not running. Options the game does not use stay
// zero, false or empty. Plain value; every field has a default, so designated initializers
// may name only what they set.
#include "platform/core/DateTime.h"

#include <string>

namespace platform {

struct Notification {
    std::string title{};
    std::string text{};
    std::string smallIcon{}; // resource names of the application package
    std::string largeIcon{};
    DateTime fireTime;
    double repeatIntervalHours = 0; // 0: fires once
    int style = 0;
    int number = 0;
    std::string group{};
    bool groupSummary = false;
    std::string sortKey{};
    std::string intentData{};
    bool shouldAutoCancel = false; // removed when tapped
    friend bool operator==(const Notification&, const Notification&) = default;
};

} // namespace platform
