#include "scenes/SoundSetup.h"

#include "gameservices/EffectsLoader.h"
#include "gameservices/MusicLoader.h"
#include "gameservices/SoundManager.h"
#include "sounds/GameSounds.h"

namespace scenes {
namespace {
constexpr float kEffectsVolume = 0.7f;
constexpr float kLoudEffectsVolume = 1.0f;

platform::audio::AudioSource& addSource(platform::SceneObject& parent, const char* name, float volume) {
    auto& source = parent.createChild(name).addComponent<platform::audio::AudioSource>();
    source.setVolume(volume);
    return source;
}

void giveEffects(SoundManager& manager, const sounds::GameSoundSet& clips) {
    manager._btnClickSfx = clips.btnClick;
    manager._btnPlaySfx = clips.btnPlay;
    manager._selectBlockSfx = clips.selectBlock;
    manager._failBlockSfx = clips.failBlock;
    manager._fitBlockSfx = clips.fitBlock;
    manager._loseGameSfx = clips.loseGame;
    manager._highScoreSfx = clips.highScore;
    manager._newBlockStx = clips.newBlocks;
}
} // namespace

void addSoundManager(platform::Scene& scene) {
    auto& root = scene.createRoot("SoundManager");
    auto& manager = root.addComponent<SoundManager>();
    manager._sfxAudioSource = addSource(root, "Sfx", kEffectsVolume);
    manager._sfxAudioSource1 = addSource(root, "SfxLoud", kLoudEffectsVolume);
    // The loop arrives from its worker thread a little after the scene loads (in the game,
    // after its first frame); the loader starts it then.
    auto& music = addSource(root, "Music", 0.5f);
    music.loop = true;
    manager._musicAudioSource = music;
    auto& loader = root.addComponent<MusicLoader>();
    loader.menuMusic = sounds::gameMusic().menuMusic;
    loader.gamePlayMusic = sounds::gameMusic().gamePlayMusic;
    // Effects still rendering on their worker arrive a few frames later; the first frame
    // does not wait for them.
    if (!sounds::gameSoundsPending()) {
        giveEffects(manager, sounds::gameSounds());
        return;
    }
    auto& effects = root.addComponent<EffectsLoader>();
    effects.isReady = [] { return !sounds::gameSoundsPending(); };
    effects.handOver = [](SoundManager& live) { giveEffects(live, sounds::gameSounds()); };
}

} // namespace scenes
