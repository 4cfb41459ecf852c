/*
 * Sound effects take a deferred path and music a direct one: an effect waits a frame in a routine
 * before reaching one of two sources, while a music call swaps the track on its own source at
 * once. Switches and volumes are loaded from the store in awake and written back by each setter.
 * Volumes are fractions in memory and whole percents in the store.
 */
#include "gameservices/SoundManager.h"

#include "platform/core/SceneObject.h"
#include "platform/core/SingleInstance.h"
#include "platform/store/Prefs.h"

#include <algorithm>
#include <cmath>

using platform::Prefs;

void SoundManager::awake() {
    using platform::SecondCopy, platform::Lifetime;
    // A second copy leaves here, before the setters below can write to the store.
    if (!platform::claimInstance(Instance, *this, SecondCopy::DestroysItself, Lifetime::SurvivesLoads)) return;
    // Out-of-range stored values are clamped first, so 250 gives 1.0 and -5 gives 0. Both volumes
    // are read before the switches because SetIsEnableMusic applies _musicVolume to the source.
    _musicVolume = static_cast<float>(std::clamp(Prefs::getInt(kMusicVolumeKey, 100), 0, 100)) / 100;
    _effectsVolume = static_cast<float>(std::clamp(Prefs::getInt(kEffectsVolumeKey, 100), 0, 100)) / 100;
    SetIsEnableSfx(Prefs::getInt(kEnableKey, 1) == 1);
    SetIsEnableMusic(Prefs::getInt(kEnableKey, 1) == 1);
}

SoundManager* SoundManager::liveOn(platform::SceneObject& object) {
    SoundManager* manager = object.getComponent<SoundManager>();
    if (!manager || !platform::isInstance(Instance, *manager) || object.isBeingDestroyed()) return nullptr;
    return manager;
}

// Covers the three Source fields; another Source added to the class belongs here too. The clips
// are shared pointers and are not remapped.
void SoundManager::remapRefs(const platform::RefRemap& remap) {
    remap(_sfxAudioSource);
    remap(_musicAudioSource);
    remap(_sfxAudioSource1);
}

void SoundManager::SetIsEnableSfx(bool enabled) {
    _isEnableSfx = enabled;
    Prefs::setInt(kEnableKey, enabled ? 1 : 0);
    Prefs::save();
}

void SoundManager::SetIsEnableMusic(bool enabled) {
    _isEnableMusic = enabled;
    // The music never stops: it plays on silently and is heard again where it has got to.
    applyMusicVolume();
    Prefs::setInt(kEnableKey, enabled ? 1 : 0);
    Prefs::save();
}

void SoundManager::applyMusicVolume() {
    // Switch and volume meet here, so changing one respects the other: at volume 0.6 the source
    // gets 0.5 * 0.6 = 0.3, or 0 while music is off.
    if (auto* music = _musicAudioSource.get()) music->setVolume(_isEnableMusic ? kMusicLevel * _musicVolume : 0.0f);
}

void SoundManager::SetMusicVolume(float volume) {
    _musicVolume = std::clamp(volume, 0.0f, 1.0f);
    applyMusicVolume();
    // Rounded, not cut: 0.756 is stored as 76 and comes back as 0.76 at the next start.
    Prefs::setInt(kMusicVolumeKey, static_cast<int>(std::lround(_musicVolume * 100)));
    Prefs::save();
}

void SoundManager::SetEffectsVolume(float volume) {
    _effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    Prefs::setInt(kEffectsVolumeKey, static_cast<int>(std::lround(_effectsVolume * 100)));
    Prefs::save();
}

void SoundManager::PlaySfx(Clip clip, bool isLargeVolume) { startRoutine(playSfxIEnumerator(std::move(clip), isLargeVolume)); }

// The clip is taken by value so that the suspended routine owns it after the caller has returned.
platform::Routine SoundManager::playSfxIEnumerator(Clip clip, bool isLargeVolume) {
    co_await platform::wait::nextFrame();
    // Read after the wait: an effect asked for in the frame sound is switched off is not heard.
    if (!_isEnableSfx) co_return;
    auto* source = (isLargeVolume ? _sfxAudioSource1 : _sfxAudioSource).get();
    if (source) source->playOneShot(clip, _effectsVolume);
}

// Does not look at the switch: while music is off the new track runs at the zero volume already
// set on the source.
void SoundManager::playMusic(Clip clip) {
    auto* music = _musicAudioSource.get();
    if (!music) return;
    music->stop();
    music->clip = std::move(clip);
    music->play();
}
