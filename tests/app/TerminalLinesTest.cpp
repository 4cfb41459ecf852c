// The real app resuming a stored game, its terminal captured: by default only warnings and
// errors are printed, so a resume no longer floods it with the board's cells and a start
// with the notification channel; --verbose prints every line as before.
#include "app/VornelApp.h"
#include "platform/core/Engine.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "save/SavedGameDocument.h"
#include "support/CapturedOutput.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

namespace fs = std::filesystem;

// A game worth resuming: a score and one filled cell.
void storeAGameInProgress(const fs::path& dataFolder) {
    auto store = platform::SqlitePreferenceStore::open(dataFolder);
    ASSERT_NE(store, nullptr);
    SavedGameDocument game = SavedGameDocument::startUpShape();
    game.writeBlock(4, 4, platform::Color{0.2f, 0.6f, 0.9f, 1}, true);
    game.writeScores(120, 40);
    store->setString("GAME_DATA", game.textForm());
    ASSERT_TRUE(store->save());
}

// Runs the app into the game scene and back out; what it printed.
std::string terminalOfAResume(const fs::path& folder, bool verbose) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    const fs::path data = folder / (verbose ? "verbose" : "quiet");
    storeAGameInProgress(data);
    vornel::AppOptions options;
    options.maxFrames = 60;
    options.dataFolder = data;
    options.verbose = verbose;
    options.afterDraw = [](const vornel::AppFrame& frame) {
        if (frame.index == 10) frame.engine.scenes().requestLoad("MainGame");
    };
    {
        testsupport::CapturedOutput capture(folder / "terminal");
        EXPECT_EQ(vornel::runApp(options), 0);
    }
    return testsupport::readFile(folder / "terminal");
}

TEST(TerminalLines, AResumePrintsNothingButWarningsUnlessVerbose) {
    testsupport::TempFolder folder;
    const std::string quiet = terminalOfAResume(folder.path(), false);
    EXPECT_EQ(quiet, "");
    const std::string verbose = terminalOfAResume(folder.path(), true);
    EXPECT_NE(verbose.find("Block Filled: i = 4 j = 4 isFill: True"), std::string::npos) << verbose;
    EXPECT_NE(verbose.find("Notifications: channel \"channel_id\""), std::string::npos) << verbose;
}

} // namespace
