/*
 * Pausing and resuming the app drive the reminder: each change clears what was sent before, and a
 * pause then builds a new notification from the stored switch, a random text and the current
 * clock. Setup at start registers the channel that every notification names and, on Android, a
 * listener that schedules again when one is received. Settings reach a reminder only while it is
 * being built, so one already sent keeps its old text and time.
 */
#include "gameservices/LocalNotification.h"

#include "platform/core/Application.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/Services.h"
#include "platform/store/Prefs.h"
#include "save/PlayerKeys.h"

using platform::Prefs;
using platform::Services;

bool LocalNotification::EnableNotification() {
    return Prefs::getInt(kEnableKey, 1) == 1;
}

void LocalNotification::SetEnableNotification(bool enabled) {
    Prefs::setInt(kEnableKey, enabled ? 1 : 0);
}

bool LocalNotification::isAndroid() {
    return platform::Application::platform() == platform::RuntimePlatform::Android;
}

// Sets the clock part of `now` to 20:00:00 and moves on a day only if that has passed: 09:30 gives
// today, 21:15 gives tomorrow, and 20:00:00 sharp still gives today because the comparison is
// strict.
platform::DateTime LocalNotification::nextFireTime(const platform::DateTime& now) {
    platform::DateTime today = now;
    today.hour = kFireHour;
    today.minute = 0;
    today.second = 0;
    return today < now ? today.addHours(24) : today;
}

// With the switch off this returns before the draw, so no random number is used. The draw's upper
// bound of 8 has to follow the size of StrList.
void LocalNotification::ScheduleNotification() {
    if (!EnableNotification()) return;
    // Drawn before the platform check, so every platform uses the random source alike.
    const std::string& text = StrList[static_cast<std::size_t>(platform::Random::range(0, 8))];
    if (!isAndroid()) return;
    platform::Notification notification;
    notification.title = kTitle;
    notification.text = text;
    notification.smallIcon = kIcon;
    notification.largeIcon = kIcon;
    notification.fireTime = nextFireTime(platform::DateTime::now());
    notification.repeatIntervalHours = kRepeatHours;
    Services::notifications().send(notification, kChannelId);
}

void LocalNotification::RegisterForNotification() {
    // Stored and saved before the routine is posted, so the mark does not depend on the routine
    // getting to run.
    Prefs::setInt(PlayerKeys::Instance().IS_REG_LOCAL_NOTIFICATION, 1);
    Prefs::save();
    platform::MainThreadQueue::postRoutine([] { return RequestAuthorization(); });
}

platform::Routine LocalNotification::RequestAuthorization() {
    co_await platform::wait::nextFrame();
}

void LocalNotification::start() {
    platform::dontDestroyOnLoad(sceneObject());
    platform::NotificationChannel channel;
    channel.id = kChannelId;
    channel.name = "Default Channel";
    channel.description = "Generic notifications";
    channel.importance = 3;
    channel.canBypassDnd = false;
    channel.canShowBadge = false;
    channel.enableLights = true;
    channel.enableVibration = true;
    channel.lockScreenVisibility = 1;
    Services::notifications().registerChannel(channel);
    if (!isAndroid()) return;
    // The listener may outlive this component, so it holds a Ref and does nothing once that reads
    // null.
    Services::notifications().setReceivedListener([self = platform::Ref<LocalNotification>(this)] {
        if (LocalNotification* notifications = self.get()) notifications->ScheduleNotification();
    });
}

void LocalNotification::onApplicationPause(bool paused) {
    // Cancelling must come first: after ScheduleNotification it would withdraw the reminder just
    // sent. With the switch off, a pause therefore leaves none pending.
    if (isAndroid()) Services::notifications().cancelAll();
    if (paused) ScheduleNotification();
}
