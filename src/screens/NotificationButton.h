#pragma once
// NotificationButton: the menu's reminder switch. Each press flips the stored reminder
// setting, which counts from the next time the player leaves the game; the icon shows it.
// Lives with the menu scene. Main thread only.
#include "platform/core/Component.h"
#include "platform/drawing/Sprite.h"
#include "platform/ui/Image.h"

class NotificationButton : public platform::ComponentOf<NotificationButton> {
  public:
    // Scene settings.
    platform::Ref<platform::Image> notificationIcon;
    platform::Sprite notificationOn;
    platform::Sprite notificationOff;

    void updateSprite();
    void OnNotificationClick();

    void start() override { updateSprite(); }
    void remapRefs(const platform::RefRemap& remap) override { remap(notificationIcon); }
};
