#include "scenes/SoundSetup.h"

#include "scenes/GameSounds.h"
#include "services/EffectsLoader.h"
#include "services/MusicLoader.h"
#include "services/SoundManager.h"

namespace scenes {
namespace {
constexpr float kEffectsVolume = 0.7f;
constexpr float kLoudEffectsVolume = 1.0f;

platform::audio::AudioSource& addSource(platform::SceneObject& parent, const char* name, float volume) {
    auto& source = parent.createChild(name).addComponent<platform::audio::AudioSource>();
    source.setVolume(volume);
    return source;
}

void giveEffects(SoundManager& manager, const GameSoundSet& sounds) {
    manager._btnClickSfx = sounds.btnClick;
    manager._btnPlaySfx = sounds.btnPlay;
    manager._selectBlockSfx = sounds.selectBlock;
    manager._failBlockSfx = sounds.failBlock;
    manager._fitBlockSfx = sounds.fitBlock;
    manager._loseGameSfx = sounds.loseGame;
    manager._highScoreSfx = sounds.highScore;
    manager._newBlockStx = sounds.newBlocks;
}
} // namespace

void addSoundManager(platform::Scene& scene) {
    auto& root = scene.createRoot("SoundManager");
    auto& manager = root.addComponent<SoundManager>();
    manager._sfxAudioSource = addSource(root, "Sfx", kEffectsVolume);
    manager._sfxAudioSource1 = addSource(root, "SfxLoud", kLoudEffectsVolume);
    // The loop arrives from its worker thread a little after the scene loads; the loader
    // starts it then.
    auto& music = addSource(root, "Music", 0.5f);
    music.loop = true;
    manager._musicAudioSource = music;
    auto& loader = root.addComponent<MusicLoader>();
    loader.menuMusic = gameMusic().menuMusic;
    loader.gamePlayMusic = gameMusic().gamePlayMusic;
    // Effects still rendering on their worker arrive a few frames later; the first frame
    // does not wait for them.
    if (!gameSoundsPending()) {
        giveEffects(manager, gameSounds());
        return;
    }
    auto& effects = root.addComponent<EffectsLoader>();
    effects.isReady = [] { return !gameSoundsPending(); };
    effects.handOver = [](SoundManager& live) { giveEffects(live, gameSounds()); };
}

} // namespace scenes
