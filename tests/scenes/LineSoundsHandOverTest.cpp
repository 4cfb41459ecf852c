// The game scene built while the effects still render on their worker (as the app builds
// it in the background behind the menu) does not wait for them: its controller has no
// line-clear sounds at first and the same clips as the rendered set a frame after they are
// ready.
#include "platform/core/BackgroundWork.h"
#include "play/GamePlay.h"
#include "play/LineSoundsLoader.h"
#include "scenarios/GameFixture.h"
#include "sounds/GameSounds.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

class LineSoundsHandOver : public testsupport::GameFixture {};

TEST_F(LineSoundsHandOver, AGameSceneBuiltBeforeTheEffectsGetsTheirLineSoundsOnceReady) {
    platform::BackgroundWork work;
    sounds::promiseGameSounds();
    engine->scenes().requestLoad("MainGame");
    step(); // built with the effects promised and not yet started
    ASSERT_TRUE(GamePlay::Instance);
    GamePlay& play = *GamePlay::Instance;
    EXPECT_TRUE(play.SFX_SingleLine.empty()) << "the scene waited for the effects";
    LineSoundsLoader* loader = play.sceneObject().getComponent<LineSoundsLoader>();
    ASSERT_NE(loader, nullptr);

    sounds::startGameSounds(work);
    for (int i = 0; i < 60000 && sounds::gameSoundsPending(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_FALSE(sounds::gameSoundsPending());
    step();
    const sounds::GameSoundSet& sounds = sounds::gameSounds();
    EXPECT_EQ(play.SFX_SingleLine, sounds.singleLine);
    EXPECT_EQ(play.SFX_DoubleLine, sounds.doubleLine);
    EXPECT_EQ(play.SFX_MultiLine, sounds.multiLine);
    EXPECT_FALSE(loader->enabled()) << "done after the hand-over";
}

} // namespace
