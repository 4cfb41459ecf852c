// The real game started where there is no display: no DISPLAY, one that points at
// nothing, no Wayland socket. It says there is no display, naming both variables, and exits
// with a failure before it makes its data folder, so no lock is left to make later starts
// "already running". SDL's drivers that draw nowhere run only when asked for by name.
#include "platform/backend/sdl/SdlVideo.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testsupport::ChildProcess;

// An X display number no server here answers on.
std::string silentDisplay() {
    int number = 40000 + ::getpid() % 20000;
    while (fs::exists("/tmp/.X11-unix/X" + std::to_string(number))) ++number;
    return ":" + std::to_string(number);
}

struct Start {
    const char* what;
    std::vector<std::string> environment; // besides the data folder, audio and runtime folder
    std::vector<std::string> printed;     // parts of what it must print
};

class NoDisplay : public ::testing::Test {
  protected:
    fs::path xdg() const { return folder.path() / "share"; }
    fs::path runtime() const { return folder.path() / "runtime"; }
    std::vector<std::string> environment(const std::vector<std::string>& extra) const {
        fs::create_directories(runtime());
        std::vector<std::string> env{"XDG_DATA_HOME=" + xdg().string(), "XDG_RUNTIME_DIR=" + runtime().string(),
                                     "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"};
        env.insert(env.end(), extra.begin(), extra.end());
        return env;
    }
    testsupport::TempFolder folder;
};

TEST_F(NoDisplay, TheGameSaysSoAndLeavesWithoutMakingItsDataFolder) {
    const std::string silent = silentDisplay();
    const Start starts[] = {
        {"nothing set", {}, {"DISPLAY is not set", "WAYLAND_DISPLAY is not set"}},
        {"DISPLAY at nothing", {"DISPLAY=" + silent}, {"DISPLAY=" + silent + " does not answer", "WAYLAND_DISPLAY is not set"}},
        {"a Wayland socket that is not there", {"WAYLAND_DISPLAY=wayland-gone"},
         {"DISPLAY is not set", "WAYLAND_DISPLAY=wayland-gone does not answer"}},
        {"x11 asked for, at nothing", {"DISPLAY=" + silent, "SDL_VIDEODRIVER=x11"},
         {"DISPLAY=" + silent + " does not answer", "SDL says: "}},
    };
    for (const Start& start : starts) {
        SCOPED_TRACE(start.what);
        ChildProcess game(VORNEL_GAME_BINARY, {}, environment(start.environment), folder.path() / "printed");
        ASSERT_TRUE(game.started());
        const auto status = game.waitForExit(30);
        ASSERT_TRUE(status) << "still running: " << game.output();
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) != 0) << *status;
        const std::string printed = game.output();
        EXPECT_NE(printed.find("needs a display"), std::string::npos) << printed;
        for (const std::string& part : start.printed) EXPECT_NE(printed.find(part), std::string::npos) << printed;
        EXPECT_FALSE(fs::exists(xdg())) << "the data folder was made";
    }
}

// Tests and benchmarks run the game on the dummy driver; asked for by name, it runs.
TEST_F(NoDisplay, ADriverThatDrawsNowhereRunsWhenAskedForByName) {
    for (const char* driver : {"dummy", "offscreen", "x11,offscreen"}) {
        SCOPED_TRACE(driver);
        fs::remove_all(xdg());
        ChildProcess game(VORNEL_GAME_BINARY, {}, environment({std::string("SDL_VIDEODRIVER=") + driver}),
                          folder.path() / "printed");
        ASSERT_TRUE(game.started());
        // Listening for later starts: its window is open and its frames run.
        const fs::path socket = xdg() / "vornel" / "vornel.socket";
        for (int i = 0; i < 1500 && !fs::exists(socket) && game.running(); ++i) ::usleep(20000);
        EXPECT_TRUE(fs::exists(socket)) << game.output();
        const auto status = game.stop(30);
        ASSERT_TRUE(status);
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status << game.output();
    }
}

TEST(VideoDriverSetting, NamesADriverAloneOrInAList) {
    using platform::sdl::namesVideoDriver;
    EXPECT_TRUE(namesVideoDriver("dummy", "dummy"));
    EXPECT_TRUE(namesVideoDriver("Offscreen", "offscreen"));
    EXPECT_TRUE(namesVideoDriver("wayland,x11,offscreen", "offscreen"));
    EXPECT_FALSE(namesVideoDriver(nullptr, "offscreen"));
    EXPECT_FALSE(namesVideoDriver("", "offscreen"));
    EXPECT_FALSE(namesVideoDriver("x11", "offscreen"));
    EXPECT_FALSE(namesVideoDriver("offscreenx", "offscreen"));
}

} // namespace
