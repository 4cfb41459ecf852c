/*
 * One press flips both sound settings, and the icon is read back from the manager.
 */
#include "screens/SoundButton.h"

#include "gameservices/SoundManager.h"

void SoundButton::setSprite() {
    SoundManager* sound = SoundManager::Instance.get();
    platform::Image* icon = _soundIcon.get();
    if (!sound || !icon) return;
    icon->setSprite(sound->IsEnableSfx() ? _soundOnSprite : _soundOffSprite);
}

void SoundButton::OnSoundBtnClick() {
    if (SoundManager* sound = SoundManager::Instance.get()) {
        // Music takes the effects' new value, so settings that differed become equal.
        const bool enabled = !sound->IsEnableSfx();
        sound->SetIsEnableSfx(enabled);
        sound->SetIsEnableMusic(enabled);
    }
    setSprite();
}
