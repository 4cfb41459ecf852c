// The real app's start on the dummy driver: the first frame it presents is the menu with
// its content, and what that frame does not use (the effects' rendering, the music's
// making, the gamepads) starts only after it; the effects and the music still reach the
// sound manager.
#include "app/VornelApp.h"
#include "gameservices/SoundManager.h"
#include "platform/core/BackgroundWork.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "sounds/GameSounds.h"
#include "support/SceneQueries.h"
#include "support/TempFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// What one frame of the start showed and had begun.
struct StartFrame {
    bool presented = false;
    std::string scene;
    std::optional<float> coverAlpha; // the menu's cover; absent without a menu
    std::string bestScore;
    bool workersRunning = false;
    bool effectsPending = false;
    bool musicPending = false;
    bool gamepadsOpen = false;
};

StartFrame look(const vornel::AppFrame& frame) {
    StartFrame seen;
    seen.presented = frame.presented;
    seen.scene = frame.engine.scenes().activeName();
    if (platform::SceneObject* cover = testsupport::findObject(frame.engine, "Cover"))
        seen.coverAlpha = cover->getComponent<platform::Image>()->color().a;
    if (platform::SceneObject* best = testsupport::findObject(frame.engine, "BestScore"))
        seen.bestScore = best->getComponent<platform::Text>()->text();
    seen.workersRunning = platform::BackgroundWork::running() > 0;
    seen.effectsPending = sounds::gameSoundsPending();
    seen.musicPending = sounds::gameMusicPending();
    seen.gamepadsOpen = SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0;
    return seen;
}

TEST(FirstFrame, IsTheMenuWithItsContentAndTheWorkItDoesNotNeedComesAfterIt) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    testsupport::TempFolder folder;
    std::vector<StartFrame> frames;
    std::optional<std::uint64_t> effectsArrivedAt, musicArrivedAt;
    vornel::AppOptions options;
    options.dataFolder = folder.data();
    // A hang guard only: the run ends as soon as the effects have arrived.
    options.maxFrames = 3000;
    options.afterDraw = [&](const vornel::AppFrame& frame) {
        if (frames.size() < 2) frames.push_back(look(frame));
        platform::Application::requestFrame();
        SoundManager* sound = SoundManager::Instance.get();
        if (frame.index >= 1 && sound && sound->_btnClickSfx && !effectsArrivedAt) effectsArrivedAt = frame.index;
        if (frame.index >= 1 && sound && sound->_gamePlayMusic && !musicArrivedAt) musicArrivedAt = frame.index;
        if (effectsArrivedAt && musicArrivedAt) frame.engine.requestQuit();
    };
    ASSERT_EQ(vornel::runApp(options), 0);
    ASSERT_EQ(frames.size(), 2u);

    const StartFrame& first = frames[0];
    EXPECT_TRUE(first.presented);
    EXPECT_EQ(first.scene, "MainMenu");
    ASSERT_TRUE(first.coverAlpha);
    EXPECT_LT(*first.coverAlpha, 1.0f) << "the cover lets the menu show through";
    EXPECT_EQ(first.bestScore, "0");
    EXPECT_TRUE(first.effectsPending) << "the effects are promised to the sound manager";
    EXPECT_TRUE(first.musicPending) << "so is the music";
    EXPECT_FALSE(first.workersRunning) << "nothing is made beside the first frame";
    EXPECT_FALSE(first.gamepadsOpen);

    const StartFrame& second = frames[1];
    EXPECT_TRUE(second.workersRunning || (!second.effectsPending && !second.musicPending))
        << "the effects and the music began after the first frame";
    EXPECT_TRUE(second.gamepadsOpen);
    EXPECT_TRUE(effectsArrivedAt) << "the effects never reached the sound manager";
    EXPECT_TRUE(musicArrivedAt) << "the music never reached the sound manager";
}

} // namespace
