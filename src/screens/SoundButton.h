#pragma once
// SoundButton: the menu's one sound switch. Effects and music always go on and off
// together, to the opposite of the effects state; the icon shows whether effects are on.
// Lives with the menu scene; the sound manager it flips outlives it. Main thread only.
#include "platform/core/Component.h"
#include "platform/drawing/Sprite.h"
#include "platform/ui/Image.h"

class SoundButton : public platform::ComponentOf<SoundButton> {
  public:
    // Scene settings.
    platform::Ref<platform::Image> _soundIcon;
    platform::Sprite _soundOnSprite;
    platform::Sprite _soundOffSprite;

    void setSprite();
    void OnSoundBtnClick();

    void start() override { setSprite(); }
    // The switch can also be flipped by the M key while the card is open.
    void update() override { setSprite(); }
    void remapRefs(const platform::RefRemap& remap) override { remap(_soundIcon); }
};
