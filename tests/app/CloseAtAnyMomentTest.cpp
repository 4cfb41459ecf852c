// The real app, resuming a stored game, closed by the window system at moments across its
// start, while work still runs on workers among them: it ends (within the test's hang
// guard), leaves no worker running, and its store is whole, with the game as it was, the
// launch counted and the window's place kept. Closed with the first frame shown, it begins
// none of the work that frame did not need.
#include "app/VornelApp.h"
#include "platform/core/BackgroundWork.h"
#include "platform/core/Engine.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "save/SavedGameDocument.h"
#include "sounds/GameSounds.h"
#include "support/TempFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace {

struct Moment {
    const char* name;
    // Whether the close comes after this frame; the frame's index and the engine.
    std::function<bool(const vornel::AppFrame&)> closeAfter;
    bool beforeTheWorkAfterTheFirstFrame = false;
};

void PrintTo(const Moment& moment, std::ostream* out) { *out << moment.name; }

bool workersRun(const vornel::AppFrame&) { return platform::BackgroundWork::running() > 0; }

class CloseAtAnyMoment : public ::testing::TestWithParam<Moment> {};

// A game worth resuming: a score and one filled cell (its total 0, as a first start leaves it).
SavedGameDocument storeAGameInProgress(const std::filesystem::path& dataFolder) {
    auto store = platform::SqlitePreferenceStore::open(dataFolder);
    SavedGameDocument game = SavedGameDocument::startUpShape();
    game.writeBlock(4, 4, platform::Color{0.2f, 0.6f, 0.9f, 1}, true);
    game.writeScores(0, 40);
    if (store) store->setString("GAME_DATA", game.textForm());
    EXPECT_TRUE(store && store->save());
    return game;
}

// As the window system asks: SDL's close event for the window, in the queue.
void askToClose() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    event.window.windowID = 1;
    for (Uint32 id = 1; id < 8; ++id)
        if (SDL_GetWindowFromID(id)) event.window.windowID = id;
    SDL_PushEvent(&event);
}

TEST_P(CloseAtAnyMoment, EndsWithNoWorkerLeftAndAWholeStore) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    testsupport::TempFolder folder;
    const SavedGameDocument stored = storeAGameInProgress(folder.data());
    bool asked = false;
    int workersAtClose = -1;
    vornel::AppOptions options;
    options.dataFolder = folder.data();
    options.maxFrames = 3000; // a hang guard: a close that is not heard ends the run here
    std::uint64_t framesRun = 0;
    options.afterDraw = [&](const vornel::AppFrame& frame) {
        framesRun = frame.index + 1;
        platform::Application::requestFrame();
        if (asked || !GetParam().closeAfter(frame)) return;
        asked = true;
        workersAtClose = platform::BackgroundWork::running();
        askToClose();
    };
    EXPECT_EQ(vornel::runApp(options), 0);
    ASSERT_TRUE(asked) << "the moment never came";
    EXPECT_LT(framesRun, 3000u) << "the close was not heard";
    EXPECT_EQ(platform::BackgroundWork::running(), 0) << "a worker outlived the game (" << workersAtClose
                                                      << " ran at the close)";
    std::string whyNot;
    auto store = platform::SqlitePreferenceStore::open(folder.data(), &whyNot);
    ASSERT_TRUE(store) << whyNot;
    EXPECT_EQ(store->getInt("LAUNCH_COUNT"), 1);
    EXPECT_GT(store->getInt("WINDOW_WIDTH"), 0);
    const std::optional<SavedGameDocument> kept = SavedGameDocument::parse(store->getString("GAME_DATA"));
    ASSERT_TRUE(kept) << "the stored game was lost";
    EXPECT_EQ(kept->textForm(), stored.textForm());
    if (GetParam().beforeTheWorkAfterTheFirstFrame) {
        EXPECT_TRUE(sounds::gameSoundsPending() && sounds::gameMusicPending())
            << "the effects or the music began to be made for a game that was closing";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Start, CloseAtAnyMoment,
    ::testing::Values(Moment{"AtTheFirstFrame", [](const vornel::AppFrame& f) { return f.index == 0; }, true},
                      Moment{"WhileTheEffectsRender", workersRun},
                      Moment{"AsTheMenuFadesIn", [](const vornel::AppFrame& f) { return f.index == 5; }},
                      Moment{"OnTheStillMenu", [](const vornel::AppFrame& f) { return f.index == 60; }}),
    [](const ::testing::TestParamInfo<Moment>& moment) { return std::string(moment.param.name); });

} // namespace
