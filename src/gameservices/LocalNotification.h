#pragma once
// LocalNotification: the daily reminder. When the player leaves the game it schedules one
// notification for the next 20:00 local time, repeating every 24 hours; when the player
// returns it withdraws every notification of the game. Reminders exist only on Android;
// elsewhere nothing is cancelled or sent. The switch lives in the preference store. Each
// copy survives loads and registers the channel (and, on Android, its own listener) at its
// first run. Main thread only.
#include "platform/core/Component.h"
#include "platform/core/DateTime.h"

#include <array>
#include <string>

class LocalNotification : public platform::ComponentOf<LocalNotification> {
  public:
    static constexpr const char* kEnableKey = "EnableNotification";
    static constexpr const char* kChannelId = "channel_id";
    static constexpr const char* kTitle = "Vornel Block Puzzle";
    static constexpr const char* kIcon = "notification_icon";
    static constexpr int kFireHour = 20;
    static constexpr double kRepeatHours = 24;

    static inline const std::array<std::string, 8> StrList{
        "Can you put them in the right place?",
        "Let's take a break and have a good night!",
        "Your brain wants some puzzles for sure!",
        "Ready to have FUN? Play now the best puzzle game!",
        "How many blocks can you connect?",
        "Very fun game that keeps your mind sharp.",
        "Play it when you are bored or want to train your brain",
        "We miss you! Comeback and play a game of Vornel! Puzzle",
    };

    // Stored as 1 or 0; on only when the stored value is 1 (absent reads as 1). Setting
    // does not save the store and takes effect the next time the player leaves.
    static bool EnableNotification();
    static void SetEnableNotification(bool enabled);

    // The next 20:00 local time from `now`: today's when it has not passed, else tomorrow's.
    static platform::DateTime nextFireTime(const platform::DateTime& now);

    void ScheduleNotification();
    static void RegisterForNotification();
    static platform::Routine RequestAuthorization();

    void start() override;
    void onApplicationPause(bool paused) override;

  private:
    static bool isAndroid();
};
