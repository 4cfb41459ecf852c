/*
 * Checks the sound manager in a running engine, against a recording audio device and a preference
 * store the tests can read. A test first calls loadMenu(), which builds the manager through the
 * scene setup and brings the music loop in, then flips a switch or asks for an effect. It steps a
 * frame where the result needs one and reads the recorded plays, the loop volume or the saved
 * values. The sound and music flags live apart in the manager but share one stored key, which
 * several tests depend on.
 */
#include "gameservices/SoundManager.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "scenes/SoundSetup.h"
#include "sounds/GameSounds.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class SoundManagerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        backend.setAudio(&audio);
        EngineFixture::SetUp();
        engine->scenes().registerScene("Menu", [](Scene& s) { scenes::addSoundManager(s); });
        engine->scenes().registerScene("Other", [](Scene& s) { s.createRoot("Other"); });
    }
    // The engine goes down first, while the device it was given still exists; the backend's
    // pointer is cleared before the audio member is destroyed.
    void TearDown() override {
        EngineFixture::TearDown();
        backend.setAudio(nullptr);
    }
    // The first step carries out the load, the second lets the finished music through. Without the
    // wait between them, the frame in which the loop starts would depend on the worker's speed.
    void loadMenu() {
        engine->scenes().requestLoad("Menu");
        step();
        // The music loop renders on a worker thread; the next frame hands it over.
        sounds::gameMusic().gamePlayMusic.wait();
        step();
    }
    SoundManager& sound() { return *SoundManager::Instance; }
    int musicSource() { return sound()._musicAudioSource->sourceId(); }

    audio::RecordingAudioDevice audio;
};

TEST_F(SoundManagerTest, FirstStartTurnsEverythingOnAndStoresTheSwitch) {
    loadMenu();
    EXPECT_TRUE(sound().IsEnableSfx());
    EXPECT_TRUE(sound().IsEnableMusic());
    EXPECT_EQ(memoryStore->savedValues().count("IsEnableSfx"), 1u);
    EXPECT_EQ(memoryStore->getInt("IsEnableSfx"), 1);
    EXPECT_FLOAT_EQ(audio.loopVolume(musicSource()), 0.5f) << "the music loops from the scene's load";
}

TEST_F(SoundManagerTest, AnyStoredValueButOneStartsSilent) {
    // Besides 0, the values 2 and -1 show that the test is for exactly 1, not for nonzero.
    for (int stored : {0, 2, -1}) {
        memoryStore->setInt("IsEnableSfx", stored);
        // Each round imitates a fresh start. The manager outlives scene loads, so the instance is
        // cleared and the remaining roots are destroyed; otherwise the next loadMenu() would make
        // a copy that removes itself and the stored value would go unread.
        SoundManager::Instance = nullptr;
        engine->scenes().requestLoad("Other");
        step();
        for (auto& root : engine->scenes().roots()) destroy(*root);
        step();
        loadMenu();
        EXPECT_FALSE(sound().IsEnableSfx()) << stored;
        EXPECT_FALSE(sound().IsEnableMusic()) << stored;
        EXPECT_FLOAT_EQ(audio.loopVolume(musicSource()), 0.0f) << stored;
        // The start writes the switch back in plain form: a stored 2 or -1 becomes 0.
        EXPECT_EQ(memoryStore->getInt("IsEnableSfx"), 0);
    }
}

TEST_F(SoundManagerTest, OneKeyHoldsBothFlags) {
    loadMenu();
    sound().SetIsEnableMusic(false);
    EXPECT_EQ(memoryStore->savedValues().at("IsEnableSfx"), PreferenceValue{0});
    EXPECT_TRUE(sound().IsEnableSfx()) << "only the stored value is shared until the next start";
    EXPECT_FLOAT_EQ(audio.loopVolume(musicSource()), 0.0f);
    sound().SetIsEnableMusic(true);
    EXPECT_FLOAT_EQ(audio.loopVolume(musicSource()), 0.5f) << "the track plays on; only its volume changes";
    EXPECT_TRUE(audio.isPlaying(musicSource()));
}

// Each setter on its own writes the one key and saves it at once: what a restart finds
// right after the call, whichever of the two was called.
TEST_F(SoundManagerTest, EachSetterSavesTheSwitchAtOnce) {
    loadMenu();
    // Pointers to members let both setters go through the same checks, with the name to tell
    // failures apart.
    struct Setter {
        const char* name;
        void (SoundManager::*set)(bool);
    };
    for (Setter setter : {Setter{"SetIsEnableSfx", &SoundManager::SetIsEnableSfx},
                          Setter{"SetIsEnableMusic", &SoundManager::SetIsEnableMusic}}) {
        SCOPED_TRACE(setter.name);
        for (bool on : {false, true}) {
            // Taken afresh before each call, so the check below demands exactly one save per call,
            // not merely some save.
            const int saves = memoryStore->saveCount();
            (sound().*setter.set)(on);
            EXPECT_EQ(memoryStore->saveCount(), saves + 1);
            EXPECT_EQ(memoryStore->savedValues().at("IsEnableSfx"), PreferenceValue{on ? 1 : 0});
        }
    }
}

TEST_F(SoundManagerTest, TheSwitchIsReadOneFrameAfterTheRequest) {
    loadMenu();
    audio.clear();
    sound().FitBlockSfx();
    sound().SetIsEnableSfx(false);
    step();
    EXPECT_TRUE(audio.oneShotNames().empty()) << "asked for in the frame sound went off";

    // The reverse case: asked for while sound is off and switched on before the step, the effect
    // plays. The flag at the time of the request does not count.
    sound().FitBlockSfx();
    sound().SetIsEnableSfx(true);
    EXPECT_TRUE(audio.oneShotNames().empty()) << "nothing plays before the one-frame wait";
    step();
    EXPECT_EQ(audio.oneShotNames(), (std::vector<std::string>{"fit_block"}));
}

TEST_F(SoundManagerTest, EffectsOverlapAndLargeOnesUseTheLouderSource) {
    loadMenu();
    // Drops the music loop's start from the record, so that plays()[0] is the first effect.
    audio.clear();
    sound().BtnClickSfx();
    // The second argument picks the source: true goes to _sfxAudioSource1, while the click above
    // uses _sfxAudioSource.
    sound().PlaySfx(sound()._loseGameSfx, true);
    step();
    ASSERT_EQ(audio.plays().size(), 2u);
    EXPECT_EQ(audio.plays()[0].sourceId, sound()._sfxAudioSource->sourceId());
    EXPECT_EQ(audio.plays()[1].sourceId, sound()._sfxAudioSource1->sourceId());
    EXPECT_GT(audio.plays()[1].volume, audio.plays()[0].volume);
}

TEST_F(SoundManagerTest, ALaterCopyRemovesItselfAndTheMusicGoesOn) {
    loadMenu();
    Ref<SoundManager> first = SoundManager::Instance;
    // Plays recorded from this index on belong to the second load, and the loop at the end looks
    // at those alone.
    const std::size_t loopsBefore = audio.plays().size();
    loadMenu();
    step();
    EXPECT_EQ(SoundManager::Instance.get(), first.get());
    int managers = 0;
    for (auto& r : engine->scenes().roots()) managers += r->name() == "SoundManager";
    EXPECT_EQ(managers, 1);
    for (std::size_t i = loopsBefore; i < audio.plays().size(); ++i)
        EXPECT_FALSE(audio.plays()[i].loop) << "the music is not restarted";
}

} // namespace
