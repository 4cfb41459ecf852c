// F11 on a maximised window, on a real X server whose window manager (openbox) frames it,
// and F11 again: the window is maximised again, not the smaller window it was before it was
// maximised; and so it is when the game was closed in full screen and started again.
#include "platform/store/SqlitePreferenceStore.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"
#include "support/VirtualDisplays.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Both can be true at once, since a window may keep its maximised state beneath full screen.
struct WindowState {
    bool maximized = false, fullScreen = false;
};

// Each test has its own X server and data folder. The game runs as a separate process, so the
// tests learn its state only from the window's X properties and, between runs, from the store it
// leaves behind.
class FullScreenToggle : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto missing = testsupport::missingPrograms({"Xvfb", "openbox", "xwininfo", "xprop", "xdotool"});
        if (!missing.empty()) GTEST_SKIP() << "not installed: " << missing.front() << " (make test installs it)";
        x = std::make_unique<testsupport::VirtualX>(folder.path(), 1366, 768, true);
        ASSERT_TRUE(x->started()) << x->problem();
    }

    fs::path xdg() const { return folder.path() / "share"; }
    std::vector<std::string> onDisplay() const { return {"DISPLAY=" + x->display()}; }

    // Returns without waiting for a window; windowOf does the waiting. Every start uses the same
    // data folder, which is how a second start finds what the first one kept.
    std::unique_ptr<testsupport::ChildProcess> startGame() {
        return std::make_unique<testsupport::ChildProcess>(
            VORNEL_GAME_BINARY, std::vector<std::string>{},
            std::vector<std::string>{"DISPLAY=" + x->display(), "XDG_DATA_HOME=" + xdg().string(),
                                     "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"},
            folder.path() / "game.log");
    }
    // Maximised means both axes: a window stretched in one direction only does not count. If xprop
    // prints nothing useful, both flags are false, and becomes simply asks again.
    WindowState stateOf(const std::string& window) const {
        const std::string atoms = testsupport::runCommand({"xprop", "-id", window, "_NET_WM_STATE"}, onDisplay(), 10).output;
        return {atoms.find("_NET_WM_STATE_MAXIMIZED_VERT") != std::string::npos &&
                    atoms.find("_NET_WM_STATE_MAXIMIZED_HORZ") != std::string::npos,
                atoms.find("_NET_WM_STATE_FULLSCREEN") != std::string::npos};
    }
    // Whether the window comes to the state within a generous while.
    bool becomes(const std::string& window, const std::function<bool(WindowState)>& wanted) const {
        // The window manager applies a state change some time after the key press, so the state is
        // polled every 100 ms rather than read once.
        const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < giveUpAt) {
            if (wanted(stateOf(window))) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    void pressF11(const std::string& window) const {
        // --sync holds the key back until the window is active; sent earlier, F11 could go
        // elsewhere.
        testsupport::runCommand({"xdotool", "windowactivate", "--sync", window, "key", "F11"}, onDisplay(), 20);
    }
    std::string windowOf(testsupport::ChildProcess& game) const {
        const auto window = testsupport::findXWindow(x->display(), "Vornel", true, 60);
        // A fatal assertion cannot be used in a function that returns a value, so a missing window
        // is recorded here and the empty id makes the caller stop.
        EXPECT_TRUE(window) << "no framed window appeared: " << game.output();
        return window ? window->id : std::string();
    }

    static bool maximizedOnly(WindowState s) { return s.maximized && !s.fullScreen; }
    // Ignores the maximised flag, which may or may not stay set during full screen.
    static bool fullScreen(WindowState s) { return s.fullScreen; }

    testsupport::TempFolder folder;
    std::unique_ptr<testsupport::VirtualX> x;
};

TEST_F(FullScreenToggle, AMaximisedWindowIsMaximisedAgainWhenItLeavesFullScreen) {
    {
        // Seeds a maximised window whose normal size is 417 x 743, the smaller window that a wrong
        // return from full screen would show. The block closes the store before the game opens it.
        auto store = platform::SqlitePreferenceStore::open(xdg() / "vornel");
        ASSERT_NE(store, nullptr);
        for (const auto& [key, value] : {std::pair{"WINDOW_X", 200}, {"WINDOW_Y", 20}, {"WINDOW_WIDTH", 417},
                                         {"WINDOW_HEIGHT", 743}, {"WINDOW_MAXIMIZED", 1}})
            store->setInt(key, value);
        ASSERT_TRUE(store->save());
    }
    {
        auto game = startGame();
        const std::string window = windowOf(*game);
        ASSERT_FALSE(window.empty());
        ASSERT_TRUE(becomes(window, maximizedOnly)) << "the kept maximised window opens maximised";
        pressF11(window);
        ASSERT_TRUE(becomes(window, fullScreen));
        // Pressed only once full screen has been seen, so that the wait for the maximised state
        // cannot be met by the state from before the first press.
        pressF11(window);
        EXPECT_TRUE(becomes(window, maximizedOnly)) << "F11 twice took the maximised state away";
        pressF11(window);
        ASSERT_TRUE(becomes(window, fullScreen));
        game->stop(30); // closed in full screen
    }
    {
        auto store = platform::SqlitePreferenceStore::open(xdg() / "vornel");
        ASSERT_NE(store, nullptr);
        // The two flags are kept side by side: the first says how to open next time, the second
        // what to return to.
        EXPECT_EQ(store->getInt("WINDOW_FULL_SCREEN"), 1);
        EXPECT_EQ(store->getInt("WINDOW_MAXIMIZED"), 1) << "full screen over a maximised window";
    }
    auto game = startGame();
    const std::string window = windowOf(*game);
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(becomes(window, fullScreen)) << "it opens in full screen, as it was closed";
    // This process has not shown the window merely maximised, so the state to return to has to
    // come from the store.
    pressF11(window);
    EXPECT_TRUE(becomes(window, maximizedOnly)) << "leaving full screen after a start gave the smaller window";
}

} // namespace
