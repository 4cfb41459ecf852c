// The real app resuming a stored game, its terminal captured: by default only warnings and
// errors are printed, so a resume no longer floods it with the board's cells and a start
// with the notification channel; --verbose prints every line as before. On a machine with no
// sound card, whichever way SDL comes to ALSA, the terminal shows the game's own line about
// it and none of ALSA's.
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

// Runs the app a few frames with SDL_AUDIODRIVER as given (unset when null), where no sound
// server answers, and ALSA has its own configuration but not the card it names or, when
// given, only `alsaConfig`; what it printed.
std::string terminalOfAStart(const fs::path& folder, const char* audioDriver, const char* alsaConfig) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (audioDriver)
        ::setenv("SDL_AUDIODRIVER", audioDriver, 1);
    else
        ::unsetenv("SDL_AUDIODRIVER");
    // No sound server to reach; ALSA's own configuration, on a card the machine has not.
    const fs::path runtime = folder / "runtime";
    fs::create_directories(runtime);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    ::setenv("PULSE_SERVER", ("unix:" + (runtime / "none").string()).c_str(), 1);
    ::setenv("PIPEWIRE_REMOTE", "none", 1);
    ::setenv("ALSA_CARD", "99", 1);
    if (alsaConfig) {
        testsupport::writeFile(folder / "alsa.conf", alsaConfig);
        ::setenv("ALSA_CONFIG_PATH", (folder / "alsa.conf").c_str(), 1);
    }
    vornel::AppOptions options;
    options.maxFrames = 5;
    options.dataFolder = folder / "data";
    {
        testsupport::CapturedOutput capture(folder / "terminal");
        EXPECT_EQ(vornel::runApp(options), 0);
    }
    ::unsetenv("SDL_AUDIODRIVER");
    ::unsetenv("ALSA_CONFIG_PATH");
    return testsupport::readFile(folder / "terminal");
}

TEST(TerminalLines, WithNoSoundCardOnlyTheGamesOwnLineSaysSo) {
    const std::string noSound = "Audio: no sound device (ALSA: Couldn't open audio device";
    // A device ALSA does have still opens: its null one, which plays into nothing. Last, since
    // an opened device keeps SDL's audio started to the end of the process (the dummy
    // driver's silence is the resume's above).
    const char* nullDevice = "pcm.!default { type null }\n";
    const struct {
        const char* audioDriver;
        const char* alsaConfig;
        bool silent;
    } cases[] = {{nullptr, nullptr, true},
                 {"alsa", nullptr, true},
                 {"pulseaudio,alsa", nullptr, true},
                 {"alsa", nullDevice, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.audioDriver ? c.audioDriver : "SDL's own order") + (c.alsaConfig ? ", ALSA's null device" : ""));
        testsupport::TempFolder folder;
        const std::string terminal = terminalOfAStart(folder.path(), c.audioDriver, c.alsaConfig);
        if (!c.silent) {
            EXPECT_EQ(terminal, "");
            continue;
        }
        EXPECT_EQ(terminal.rfind(noSound, 0), 0u) << terminal;
        EXPECT_EQ(terminal.find('\n'), terminal.size() - 1) << "one line:\n" << terminal;
    }
}

} // namespace
