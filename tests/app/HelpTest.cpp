// `vornel --help`, from the real program: it names every environment variable the manual
// page lists, so a player who reads only the terminal learns of them too.
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace {

// The names of the manual page's ENVIRONMENT section (its ".B NAME" lines up to the next section).
std::vector<std::string> manualEnvironment() {
    std::istringstream manual(testsupport::readFile(std::string(VORNEL_TEST_DIR) + "/../desktop/vornel.6"));
    std::vector<std::string> names;
    bool inside = false;
    const std::regex name("^\\.B ([A-Z_]+)$");
    for (std::string line; std::getline(manual, line);) {
        if (line.rfind(".SH", 0) == 0) inside = line == ".SH ENVIRONMENT";
        std::smatch match;
        if (inside && std::regex_match(line, match, name)) names.push_back(match[1]);
    }
    return names;
}

TEST(Help, NamesEveryVariableTheManualPageLists) {
    const std::vector<std::string> names = manualEnvironment();
    ASSERT_GE(names.size(), 3u) << "the manual page's ENVIRONMENT section was not read";
    testsupport::TempFolder folder;
    testsupport::ChildProcess help(VORNEL_GAME_BINARY, {"--help"}, {"ASAN_OPTIONS=detect_leaks=0"},
                                   folder.path() / "printed");
    const auto status = help.waitForExit(30);
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
    const std::string printed = help.output();
    for (const std::string& variable : names) EXPECT_NE(printed.find(variable), std::string::npos) << variable << "\n" << printed;
}

} // namespace
