// What reaches the terminal: warnings and errors always, routine news only when verbose;
// a test's sink hears every line either way.
#include "platform/core/Log.h"
#include "support/CapturedOutput.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Logs one warning and one piece of news and returns what reached the terminal. The verbose
// setting is shared by the whole program, so it is left at false afterwards, whatever it was
// before.
std::string terminalAfterLogging(bool verbose, const std::filesystem::path& file) {
    platform::setVerboseLog(verbose);
    {
        // Lives in its own block so that the capture has ended before the file is read.
        testsupport::CapturedOutput capture(file);
        platform::logLine("prefs: save failed (disk full)");
        platform::logInfo("Block Filled: i = 0 j = 0 isFill: True");
    }
    platform::setVerboseLog(false);
    return testsupport::readFile(file);
}

TEST(Log, TheTerminalShowsWarningsAndErrorsAndWithVerboseEveryLine) {
    testsupport::TempFolder folder;
    // Without a sink the lines go to the terminal; the one taken out is put back at the end.
    const auto previous = platform::setLogSink(nullptr);
    EXPECT_EQ(terminalAfterLogging(false, folder.path() / "quiet"), "prefs: save failed (disk full)\n");
    EXPECT_EQ(terminalAfterLogging(true, folder.path() / "verbose"),
              "prefs: save failed (disk full)\nBlock Filled: i = 0 j = 0 isFill: True\n");
    platform::setLogSink(previous);
}

TEST(Log, ASinkHearsEveryLineWhetherOrNotTheLogIsVerbose) {
    std::vector<std::string> lines;
    // The sink keeps a reference to the local list, so it must be replaced before the test
    // returns. Each line is copied into a string, since a view need not outlast the call.
    const auto previous = platform::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    platform::logLine("a warning");
    platform::logInfo("some news");
    platform::setLogSink(previous);
    EXPECT_EQ(lines, (std::vector<std::string>{"a warning", "some news"}));
}

} // namespace
