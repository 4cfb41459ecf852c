// The sound manager's object gets the effects the worker renders: at once when they are
// ready as the scene is built, else a frame after they are, the same clips either way.
#include "gameservices/EffectsLoader.h"
#include "gameservices/SoundManager.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "scenes/SoundSetup.h"
#include "sounds/GameSounds.h"
#include "support/EngineFixture.h"

#include <chrono>
#include <thread>

using namespace platform;

namespace {

// Covers both ways the effects can arrive: `pendingAtBuild` records whether the worker was still
// busy while the scene was built, and the recording device shows what was played.
class SoundSetupTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        // `audio` is a member of this class, so it is destroyed before the base fixture's parts.
        // That is why TearDown clears the pointer, and only after the engine has been torn down.
        backend.setAudio(&audio);
        EngineFixture::SetUp();
        engine->scenes().registerScene("Menu", [this](Scene& s) {
            scenes::addSoundManager(s);
            // Read after the manager is added: if the effects are pending even now, they were
            // pending then too, so a loader must exist. The reverse does not hold, as the worker
            // may finish in between.
            pendingAtBuild = sounds::gameSoundsPending();
        });
    }
    void TearDown() override {
        EngineFixture::TearDown();
        backend.setAudio(nullptr);
    }

    audio::RecordingAudioDevice audio;
    bool pendingAtBuild = false;
};

TEST_F(SoundSetupTest, EffectsRenderedOnTheWorkerReachTheManagerWhenReady) {
    platform::BackgroundWork work;
    sounds::startGameSounds(work);
    engine->scenes().requestLoad("Menu");
    step();
    SoundManager& manager = *SoundManager::Instance;
    EffectsLoader* loader = manager.sceneObject().getComponent<EffectsLoader>();
    if (pendingAtBuild) {
        ASSERT_NE(loader, nullptr);
        EXPECT_EQ(manager._btnClickSfx, nullptr) << "nothing until the worker is done";
    }
    while (sounds::gameSoundsPending()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The wait above runs no frames, so this one gives the loader its chance to hand the clips
    // over.
    step();
    const sounds::GameSoundSet& sounds = sounds::gameSounds();
    EXPECT_EQ(manager._btnClickSfx, sounds.btnClick);
    EXPECT_EQ(manager._btnPlaySfx, sounds.btnPlay);
    EXPECT_EQ(manager._selectBlockSfx, sounds.selectBlock);
    EXPECT_EQ(manager._failBlockSfx, sounds.failBlock);
    EXPECT_EQ(manager._fitBlockSfx, sounds.fitBlock);
    EXPECT_EQ(manager._loseGameSfx, sounds.loseGame);
    EXPECT_EQ(manager._highScoreSfx, sounds.highScore);
    EXPECT_EQ(manager._newBlockStx, sounds.newBlocks);
    // Tests the pointer, not `pendingAtBuild`: without a loader the clips were there from the
    // start.
    if (loader) {
        EXPECT_FALSE(loader->enabled()) << "done after the hand-over";
    }
    manager.BtnClickSfx();
    step(2);
    EXPECT_EQ(audio.oneShotNames(), std::vector<std::string>{"btn_click"});
}

TEST_F(SoundSetupTest, WithoutAWorkerTheEffectsAreThereAsTheSceneIsBuilt) {
    engine->scenes().requestLoad("Menu");
    step();
    EXPECT_FALSE(pendingAtBuild);
    EXPECT_EQ(SoundManager::Instance->sceneObject().getComponent<EffectsLoader>(), nullptr);
    EXPECT_EQ(SoundManager::Instance->_btnClickSfx, sounds::gameSounds().btnClick);
}

} // namespace
