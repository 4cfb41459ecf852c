#pragma once
// SoundManager: plays the game's short effects and holds its background music, under one
// stored on/off switch ("IsEnableSfx" holds the effects and the music flag alike). One live
// instance for the whole run, surviving scene changes with its three audio sources, so
// music goes on across scenes and an effect asked for just before a change still plays.
// Main thread only.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

class SoundManager : public platform::ComponentOf<SoundManager> {
public:
    using Clip = platform::audio::AudioClipPtr;
    using Source = platform::Ref<platform::audio::AudioSource>;
    static inline platform::Ref<SoundManager> Instance;
    static constexpr const char* kEnableKey = "IsEnableSfx";
    // The music's and the effects' volumes, in percent (default 100), under the switch.
    static constexpr const char* kMusicVolumeKey = "MUSIC_VOLUME";
    static constexpr const char* kEffectsVolumeKey = "EFFECTS_VOLUME";
    static constexpr float kMusicLevel = 0.5f; // the music source's volume at 100 %

    // Scene settings.
    Source _sfxAudioSource;
    Source _musicAudioSource;
    Source _sfxAudioSource1;
    Clip _btnClickSfx, _btnPlaySfx, _selectBlockSfx, _failBlockSfx, _fitBlockSfx;
    Clip _loseGameSfx, _highScoreSfx, _newBlockStx, _menuMusic, _gamePlayMusic;

    bool IsEnableSfx() const { return _isEnableSfx; }
    void SetIsEnableSfx(bool enabled);
    bool IsEnableMusic() const { return _isEnableMusic; }
    void SetIsEnableMusic(bool enabled);
    // 0 to 1; each setter stores the volume at once. The music's applies to the playing
    // track at once, the effects' to the next effect.
    float MusicVolume() const { return _musicVolume; }
    void SetMusicVolume(float volume);
    float EffectsVolume() const { return _effectsVolume; }
    void SetEffectsVolume(float volume);

    void PlaySfx(Clip clip, bool isLargeVolume);
    platform::Routine playSfxIEnumerator(Clip clip, bool isLargeVolume);
    void playMusic(Clip clip);

    void BtnClickSfx() { PlaySfx(_btnClickSfx, false); }
    void BtnPlayClickSfx() { PlaySfx(_btnPlaySfx, false); }
    void SelectBlockSfx() { PlaySfx(_selectBlockSfx, false); }
    void FailBlockSfx() { PlaySfx(_failBlockSfx, false); }
    void FitBlockSfx() { PlaySfx(_fitBlockSfx, false); }
    void LoseGameSfx() { PlaySfx(_loseGameSfx, false); }
    void HighScoreSfx() { PlaySfx(_highScoreSfx, false); }
    void AddNewBlockSfx() { PlaySfx(_newBlockStx, false); }
    void MusicMenu() { playMusic(_menuMusic); }
    void MusicGamePlay() { playMusic(_gamePlayMusic); }

    void awake() override;
    void remapRefs(const platform::RefRemap& remap) override;

    // The live manager on `object`, or null when the one there is a copy on its way out:
    // what the clip loaders beside it hand their clips to.
    static SoundManager* liveOn(platform::SceneObject& object);

private:
    bool _isEnableSfx = true;
    bool _isEnableMusic = true;
    float _musicVolume = 1;
    float _effectsVolume = 1;

    void applyMusicVolume();
};
