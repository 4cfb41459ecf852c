/*
 * Flips the reminder setting held by LocalNotification and reads it back for the icon, so no copy
 * here can disagree.
 */
#include "screens/NotificationButton.h"

#include "gameservices/LocalNotification.h"

void NotificationButton::updateSprite() {
    if (platform::Image* icon = notificationIcon.get())
        icon->setSprite(LocalNotification::EnableNotification() ? notificationOn : notificationOff);
}

void NotificationButton::OnNotificationClick() {
    LocalNotification::SetEnableNotification(!LocalNotification::EnableNotification());
    updateSprite();
}
