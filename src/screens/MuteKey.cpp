/*
 * Flips effects and music together on M, through the live SoundManager; without one the key does
 * nothing, not even the notice.
 */
#include "screens/MuteKey.h"

#include "gameservices/SoundManager.h"
#include "platform/core/Input.h"
#include "platform/core/SingleInstance.h"
#include "platform/services/Services.h"
#include "platform/services/Toast.h"

void MuteKey::awake() {
    using platform::SecondCopy, platform::Lifetime;
    platform::claimInstance(Instance, *this, SecondCopy::DestroysItself, Lifetime::SurvivesLoads);
}

void MuteKey::update() {
    if (!platform::Input::getKeyDown(platform::Key::M)) return;
    SoundManager* sound = SoundManager::Instance.get();
    if (!sound) return;
    // The effects' state alone decides: with effects on and music off, M turns both off.
    const bool on = !sound->IsEnableSfx();
    sound->SetIsEnableSfx(on);
    sound->SetIsEnableMusic(on);
    platform::Services::toast().show(on ? "Sound on" : "Sound off (M turns it back on)", kNoticeSeconds);
}
