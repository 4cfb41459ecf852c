// The background music reaches the sound manager when its rendering finishes: the game
// loop starts on the music source then, at the source's volume; a copy on its way out
// hands nothing over.
#include "gameservices/MusicLoader.h"
#include "gameservices/SoundManager.h"
#include "gameservices/SoundSceneFixture.h"

#include <future>
#include <memory>
#include <string>

using namespace platform;

namespace {

using testsupport::clipNamed;

// Feeds the loader from promises the test holds, so each test decides in which frame a clip
// becomes ready, with no worker thread involved.
class MusicLoaderTest : public testsupport::SoundSceneFixture {
protected:
    // Runs on each load of the "Sound" scene, so a second copy gets a loader on the same two
    // futures as the first.
    void build(SceneObject& root, SoundManager& manager) override {
        auto& music = root.createChild("Music").addComponent<audio::AudioSource>();
        music.loop = true;
        music.setVolume(0.5f);
        manager._musicAudioSource = music;
        auto& loader = root.addComponent<MusicLoader>();
        loader.menuMusic = menuFuture;
        loader.gamePlayMusic = gameFuture;
    }
    // Counts the loop starts recorded so far, not the loops sounding now, so a restart of the same
    // track shows up as 2.
    int loops() const {
        int n = 0;
        for (auto& p : audio.plays()) n += p.loop;
        return n;
    }

    std::promise<audio::AudioClipPtr> menu, game;
    // Declared after the promises because members initialize in declaration order and get_future()
    // needs them built. Shared futures can be copied into a loader on each build() and read by
    // more than one.
    MusicLoader::PendingClip menuFuture = menu.get_future().share(), gameFuture = game.get_future().share();
};

TEST_F(MusicLoaderTest, NothingLoopsUntilTheGameLoopIsReadyThenItStartsAtTheSourceVolume) {
    step(3);
    EXPECT_EQ(loops(), 0);
    menu.set_value(clipNamed("music_menu"));
    step();
    EXPECT_EQ(loops(), 0) << "the menu loop is only kept";
    EXPECT_EQ(SoundManager::Instance->_menuMusic->name, "music_menu");
    game.set_value(clipNamed("music_game"));
    step();
    ASSERT_EQ(loops(), 1);
    EXPECT_EQ(audio.plays().back().clip, "music_game");
    EXPECT_FLOAT_EQ(audio.plays().back().volume, 0.5f);
    EXPECT_EQ(SoundManager::Instance->_gamePlayMusic->name, "music_game");
    // The game future stays ready in these frames, so a loader that handed over on each look would
    // raise the count.
    step(3);
    EXPECT_EQ(loops(), 1) << "handed over once";
}

TEST_F(MusicLoaderTest, ATrackAskedForMeanwhileKeepsPlaying) {
    SoundManager::Instance->playMusic(clipNamed("chosen"));
    game.set_value(clipNamed("music_game"));
    step();
    EXPECT_EQ(audio.plays().back().clip, "chosen");
    EXPECT_EQ(SoundManager::Instance->_gamePlayMusic->name, "music_game");
}

TEST_F(MusicLoaderTest, ASecondSoundManagerOnItsWayOutHandsNothingOver) {
    // This load calls build() again, so two loaders hold the future that becomes ready on the next
    // line.
    engine->scenes().requestLoad("Sound"); // its copy destroys itself at creation
    game.set_value(clipNamed("music_game"));
    step(2);
    int managers = 0;
    for (auto& r : engine->scenes().roots()) managers += r->name() == "SoundManager";
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(loops(), 1) << "only the live manager starts the loop";
}

} // namespace
