// The real game on a 1366 x 768 laptop screen (Xvfb) with a window manager (openbox) that
// frames its window: the first window, and the one remembered at the next start, lie with
// their title bar wholly on the screen, portrait, as large as fits; a window remembered from
// a taller screen, its title bar above this one's top, comes back whole too.
#include "platform/store/SqlitePreferenceStore.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"
#include "support/VirtualDisplays.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using testsupport::XWindowGeometry;

constexpr int kScreenWidth = 1366, kScreenHeight = 768;

class LaptopScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto missing = testsupport::missingPrograms({"Xvfb", "openbox", "xwininfo", "xprop"});
        if (!missing.empty()) GTEST_SKIP() << "not installed: " << missing.front() << " (make test installs it)";
        x = std::make_unique<testsupport::VirtualX>(folder.path(), kScreenWidth, kScreenHeight, true);
        ASSERT_TRUE(x->started()) << x->problem();
    }

    fs::path xdg() const { return folder.path() / "share"; }

    // Starts the game, waits for its framed window, and closes it the way a player's
    // window manager does (the game then keeps where its window was).
    XWindowGeometry openAndClose() {
        testsupport::ChildProcess game(VORNEL_GAME_BINARY, {},
                                       {"DISPLAY=" + x->display(), "XDG_DATA_HOME=" + xdg().string(),
                                        "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"},
                                       folder.path() / "game.log");
        const auto window = testsupport::findXWindow(x->display(), "Vornel", true, 60);
        const auto status = game.stop(30);
        EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << game.output();
        if (!window) ADD_FAILURE() << "no framed window appeared: " << game.output();
        return window.value_or(XWindowGeometry{});
    }

    static void expectWhollyOnScreenAsLargeAsFits(const XWindowGeometry& w) {
        const int left = w.x - w.frameLeft, top = w.y - w.frameTop;
        const int right = w.x + w.width + w.frameRight, bottom = w.y + w.height + w.frameBottom;
        EXPECT_GE(left, 0);
        EXPECT_GE(top, 0) << "the title bar is above the screen";
        EXPECT_LE(right, kScreenWidth);
        EXPECT_LE(bottom, kScreenHeight) << "the bottom is below the screen";
        EXPECT_GT(w.frameTop, 0) << "the window manager gave it a title bar";
        EXPECT_NEAR(static_cast<double>(w.width) / w.height, 540.0 / 960.0, 0.005) << "portrait, the default's shape";
        EXPECT_GE(bottom - top, kScreenHeight - 1) << "as tall as the screen allows";
    }

    testsupport::TempFolder folder;
    std::unique_ptr<testsupport::VirtualX> x;
};

TEST_F(LaptopScreen, TheFirstWindowAndTheRememberedOneLieWhollyOnTheScreen) {
    const XWindowGeometry first = openAndClose();
    SCOPED_TRACE("first: " + std::to_string(first.width) + "x" + std::to_string(first.height) + " at " +
                 std::to_string(first.x) + "," + std::to_string(first.y));
    expectWhollyOnScreenAsLargeAsFits(first);
    EXPECT_NEAR(first.x - first.frameLeft + (first.width + first.frameLeft + first.frameRight) / 2, kScreenWidth / 2, 1)
        << "centred";

    const XWindowGeometry again = openAndClose();
    EXPECT_EQ(again.x, first.x) << "the remembered window opens where it was";
    EXPECT_EQ(again.y, first.y);
    EXPECT_EQ(again.width, first.width);
    EXPECT_EQ(again.height, first.height);
}

TEST_F(LaptopScreen, AWindowRememberedFromATallerScreenComesBackWhole) {
    {
        auto store = platform::SqlitePreferenceStore::open(xdg() / "vornel");
        ASSERT_NE(store, nullptr);
        // Where it was left on a 1920 x 1080 screen, and where the default window used to open here.
        store->setInt("WINDOW_X", 1100);
        store->setInt("WINDOW_Y", -56);
        store->setInt("WINDOW_WIDTH", 540);
        store->setInt("WINDOW_HEIGHT", 960);
        ASSERT_TRUE(store->save());
    }
    const XWindowGeometry back = openAndClose();
    expectWhollyOnScreenAsLargeAsFits(back);
    EXPECT_EQ(back.x - back.frameLeft + back.width + back.frameLeft + back.frameRight, kScreenWidth)
        << "moved in only as far as it must";
}

} // namespace
