// The real app's start on the dummy driver and a real store: the first frame is shown
// before the start writes anything to the file (the launch count, the discard of a stored
// game not worth resuming), which lands at the frame after it; a close right at the first
// frame still keeps the launch and the stored game, and a start-up game the menu leaves
// behind is not written only for the next start to discard it.
#include "app/VornelApp.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/store/StoreTestSupport.h"
#include "save/SavedGameDocument.h"
#include "support/TempFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

constexpr int kEarlierLaunches = 4;

// What the file said at one frame of the run.
struct OnDisk {
    std::optional<int> launches;
    std::string game;
};

OnDisk readFile(const std::filesystem::path& file) {
    return {storetest::storedInt(file, "LAUNCH_COUNT"), storetest::storedText(file, "GAME_DATA")};
}

std::string gameInProgress() {
    SavedGameDocument game = SavedGameDocument::startUpShape();
    game.writeBlock(4, 4, platform::Color{0.2f, 0.6f, 0.9f, 1}, true);
    game.writeScores(0, 40);
    return game.textForm();
}

// As the window system asks: SDL's close event for the window, in the queue.
void askToClose() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    for (Uint32 id = 1; id < 8; ++id)
        if (SDL_GetWindowFromID(id)) event.window.windowID = id;
    SDL_PushEvent(&event);
}

TEST(StartupSaves, ComeAfterTheFirstFrameAndACloseThereKeepsTheLaunchAndTheGame) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    const struct {
        const char* what;
        std::string stored;
        bool closeAtFirstFrame;
        std::string keptAfter; // the stored game at the end
    } cases[] = {
        {"a game in progress, closed at the first frame", gameInProgress(), true, gameInProgress()},
        {"a start-up game left by an earlier version, run on", SavedGameDocument::startUpShape().textForm(), false,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempFolder folder;
        {
            auto store = platform::SqlitePreferenceStore::open(folder.data());
            ASSERT_TRUE(store);
            store->setInt("LAUNCH_COUNT", kEarlierLaunches);
            store->setString("GAME_DATA", c.stored);
            ASSERT_TRUE(store->save());
        }
        const std::filesystem::path file = folder.data() / platform::SqlitePreferenceStore::kFileName;
        std::optional<OnDisk> atFirstFrame, atSecondFrame;
        vornel::AppOptions options;
        options.dataFolder = folder.data();
        options.maxFrames = 3000; // a hang guard only
        options.afterDraw = [&](const vornel::AppFrame& frame) {
            platform::Application::requestFrame();
            if (frame.index == 0) {
                atFirstFrame = readFile(file);
                if (c.closeAtFirstFrame) askToClose();
            } else if (frame.index == 1) {
                atSecondFrame = readFile(file);
            } else if (frame.index == 3) {
                askToClose();
            }
        };
        ASSERT_EQ(vornel::runApp(options), 0);

        ASSERT_TRUE(atFirstFrame);
        EXPECT_EQ(atFirstFrame->launches, kEarlierLaunches) << "the launch was written before the first frame";
        EXPECT_EQ(atFirstFrame->game, c.stored) << "the stored game was written before the first frame";
        if (!c.closeAtFirstFrame) {
            ASSERT_TRUE(atSecondFrame);
            EXPECT_EQ(atSecondFrame->launches, kEarlierLaunches + 1) << "the launch waited past the second frame";
            EXPECT_EQ(atSecondFrame->game, "") << "the discard waited past the second frame";
        }
        const OnDisk after = readFile(file);
        EXPECT_EQ(after.launches, kEarlierLaunches + 1);
        EXPECT_EQ(after.game, c.keptAfter);
    }
}

} // namespace
