// The real game in a Wayland session: weston (Debian's) on its X11 back-end inside Xvfb,
// the game on SDL's wayland driver with no X display to fall back on. It starts and draws
// with the software renderer (no GPU here) and with the accelerated one (Mesa's llvmpipe
// standing in for a GPU), its window carries the application id of its desktop entry and
// libdecor's frame, and at a display scale of 2 it draws at the window's full pixels and a
// click lands on the button under the pointer. On an output as tall as a laptop's, too short
// for the default window, the first window, title bar and all, fits whole on the output in
// the room below weston's panel. A maximised window goes full screen with F11 and comes back
// maximised with F11 again.
#include "ScreenPixels.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "support/TempFolder.h"
#include "support/ChildProcess.h"
#include "support/VirtualDisplays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using screenpixels::Box;
using screenpixels::Screenshot;

struct Session {
    const char* name;
    int scale;
    const char* renderer; // VORNEL_RENDERER
};

void PrintTo(const Session& session, std::ostream* out) { *out << session.name; }

// Weston's output, in points: as tall as a laptop's screen, too short for the default
// window and its title bar.
constexpr int kOutputWidth = 760, kOutputHeight = 768;

// What weston's screen shows, told apart by colour: its desktop (and the window's shadow on
// it) is a middle grey, its panel a dark grey, libdecor's title bar nearly black; none has
// the blue of the game's background.
bool isGrey(screenpixels::Rgb p) { return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) <= 12; }
bool isDesktop(screenpixels::Rgb p) { return isGrey(p) && p.luma() >= 75 && p.luma() <= 200; }
bool isTitleBar(screenpixels::Rgb p) { return isGrey(p) && p.luma() < 16; }

// The window on the screen, in pixels: its title bar's top, its own area's bottom, and the
// bottom of weston's panel. A part not found stays -1.
struct FrameOnScreen {
    int titleTop = -1, bottom = -1, panelBottom = -1;
};

FrameOnScreen frameOnScreen(const Screenshot& shot, const Box& play, int scale) {
    FrameOnScreen f;
    // The window's left edge on Play's row: the desktop begins beyond it.
    int left = play.left;
    while (left > 0 && !isDesktop(shot.at(left - 1, play.centreY()))) --left;
    int right = play.right;
    while (right < shot.width && !isDesktop(shot.at(right, play.centreY()))) ++right;
    // Down a column just inside the window's left edge, which its title bar's text and
    // buttons leave plain: up from Play through the game to the title bar, down to the desktop.
    const int x = left + 4 * scale;
    int y = play.top;
    while (y > 0 && !isTitleBar(shot.at(x, y))) --y;
    while (y > 0 && isTitleBar(shot.at(x, y - 1))) --y;
    if (isTitleBar(shot.at(x, y))) f.titleTop = y;
    for (y = play.bottom; y < shot.height && !isDesktop(shot.at(x, y)); ++y) {
    }
    if (y < shot.height) f.bottom = y;
    // The panel, down a column of the desktop beside the window.
    const int beside = left > shot.width - right ? left / 2 : (right + shot.width) / 2;
    for (y = 0; y < shot.height && !isDesktop(shot.at(beside, y)); ++y) {
    }
    if (y < shot.height) f.panelBottom = y;
    return f;
}

class WaylandSession : public ::testing::TestWithParam<Session> {
  protected:
    void SetUp() override {
        const auto missing = testsupport::missingPrograms({"Xvfb", "weston", "import", "xdotool"});
        if (!missing.empty()) GTEST_SKIP() << "not installed: " << missing.front() << " (make test installs it)";
        const int scale = GetParam().scale;
        x = std::make_unique<testsupport::VirtualX>(folder.path(), kOutputWidth * scale, kOutputHeight * scale, false);
        ASSERT_TRUE(x->started()) << x->problem();
        weston = std::make_unique<testsupport::Weston>(*x, folder.path(), kOutputWidth, kOutputHeight, scale);
        ASSERT_TRUE(weston->started()) << weston->problem();
        keepWindow();
        std::vector<std::string> env = weston->clientEnvironment();
        for (const std::string& e : std::vector<std::string>{"SDL_VIDEODRIVER=wayland", "SDL_AUDIODRIVER=dummy", "WAYLAND_DEBUG=client",
                                     "ASAN_OPTIONS=detect_leaks=0", "XDG_DATA_HOME=" + xdg().string(),
                                     "VORNEL_RENDERER=" + std::string(GetParam().renderer)})
            env.push_back(e);
        game = std::make_unique<testsupport::ChildProcess>(VORNEL_GAME_BINARY, std::vector<std::string>{"--verbose"},
                                                           env, folder.path() / "game.log");
        ASSERT_TRUE(game->started());
    }
    void TearDown() override {
        if (game) game->stop(30);
    }
    // What the game keeps of its window before it starts; nothing for a first start.
    virtual void keepWindow() {}

    fs::path xdg() const { return folder.path() / "share"; }

    // The menu as drawn on the screen, once its Play button shows.
    std::optional<std::pair<Screenshot, Box>> menuOnScreen() {
        const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (std::chrono::steady_clock::now() < giveUpAt && game->running()) {
            // Away from the window, so the pointer is not in the picture.
            xdotool({"mousemove", "0", "0"});
            if (auto shot = screenpixels::takeScreenshot(x->display(), folder.path() / "screen.png"))
                if (auto play = screenpixels::findPlayButton(*shot, 120 * GetParam().scale)) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1500)); // the menu's reveal ends
                    auto settled = screenpixels::takeScreenshot(x->display(), folder.path() / "screen.png");
                    auto again = settled ? screenpixels::findPlayButton(*settled, 120 * GetParam().scale) : std::nullopt;
                    if (again) return std::pair{std::move(*settled), *again};
                }
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
        return std::nullopt;
    }
    void xdotool(const std::vector<std::string>& args) {
        std::vector<std::string> argv{"xdotool"};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<std::string> env = testsupport::inheritedEnvironment({"PATH", "HOME"});
        env.push_back("DISPLAY=" + x->display());
        testsupport::runCommand(argv, env, 30);
    }
    bool analyticsHas(const std::string& event, double seconds) {
        const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < giveUpAt) {
            if (testsupport::readFile(xdg() / "vornel" / "analytics.jsonl").find(event) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    testsupport::TempFolder folder;
    std::unique_ptr<testsupport::VirtualX> x;
    std::unique_ptr<testsupport::Weston> weston;
    std::unique_ptr<testsupport::ChildProcess> game;
};

TEST_P(WaylandSession, TheGameDrawsSharpInItsDecoratedWindowAndAClickLandsWhereItPoints) {
    const int scale = GetParam().scale;
    const auto menu = menuOnScreen();
    ASSERT_TRUE(menu) << "the menu never showed:\n" << game->output().substr(0, 4000);
    const auto& [shot, play] = *menu;
    const std::string log = game->output();
    EXPECT_EQ(log.find("could not open"), std::string::npos) << log.substr(0, 4000);
    EXPECT_NE(log.find("set_app_id(\"" VORNEL_APP_ID "\")"), std::string::npos) << "the desktop entry's id";
    EXPECT_NE(log.find("get_subsurface"), std::string::npos) << "libdecor draws the window's frame";
    if (scale > 1) {
        EXPECT_NE(log.find("set_buffer_scale(" + std::to_string(scale) + ")"), std::string::npos);
    }

    // The title and the best score above the button: white on the dark background.
    const Box above{play.left, play.top - play.width(), play.right, play.top};
    const screenpixels::Steps steps = screenpixels::sharpSteps(shot, above, 150);
    EXPECT_GE(steps.even, 20) << "blurred: drawn at fewer pixels than the window has (" << steps.even << ", " << steps.odd << ")";
    EXPECT_GE(steps.odd, 20) << "blurred: drawn at fewer pixels than the window has (" << steps.even << ", " << steps.odd << ")";

    // The settings button: the third of the round buttons below Play.
    const int settingsX = play.left + play.width() * 68 / 100, settingsY = play.bottom + play.height() * 125 / 100;
    xdotool({"mousemove", std::to_string(settingsX), std::to_string(settingsY)});
    xdotool({"click", "1"});
    EXPECT_TRUE(analyticsHas("setting_btn_menu_scene", 30))
        << "the click at " << settingsX << "," << settingsY << " did not press Settings (Play at " << play.left << ","
        << play.top << " " << play.width() << "x" << play.height() << "): "
        << testsupport::readFile(xdg() / "vornel" / "analytics.jsonl");
}

TEST_P(WaylandSession, TheFirstWindowTitleBarAndAllFitsWholeOnTheOutputBelowThePanel) {
    const int scale = GetParam().scale;
    const auto menu = menuOnScreen();
    ASSERT_TRUE(menu) << "the menu never showed:\n" << game->output().substr(0, 4000);
    const auto& [shot, play] = *menu;
    const FrameOnScreen f = frameOnScreen(shot, play, scale);
    ASSERT_GE(f.titleTop, 0) << "no title bar above the game";
    ASSERT_GT(f.panelBottom, 0) << "no panel at the top of the output";
    ASSERT_GE(f.bottom, 0) << "the window runs off the bottom of the output (title bar at " << f.titleTop << ")";
    // Weston puts a new window at a height of its choosing in the room below its panel, so
    // it is the window's height that must leave the title bar room there.
    EXPECT_LE(f.bottom - f.titleTop, shot.height - f.panelBottom)
        << "the window and its title bar (from " << f.titleTop << " to " << f.bottom << ") are taller than the room below the panel (from "
        << f.panelBottom << " to " << shot.height << ")";
}

// The game started with its window kept maximised.
class MaximisedWaylandSession : public WaylandSession {
  protected:
    void keepWindow() override {
        auto store = platform::SqlitePreferenceStore::open(xdg() / "vornel");
        ASSERT_NE(store, nullptr);
        for (const auto& [key, value] : {std::pair{"WINDOW_X", 0}, {"WINDOW_Y", 0}, {"WINDOW_WIDTH", 384},
                                         {"WINDOW_HEIGHT", 684}, {"WINDOW_MAXIMIZED", 1}})
            store->setInt(key, value);
        ASSERT_TRUE(store->save());
    }

    enum class Shown { Normal, Maximised, FullScreen };
    // The window's state as the screen shows it: full screen hides weston's panel, a
    // maximised window fills the output's width below it, a normal one leaves desktop beside.
    std::optional<Shown> shown() {
        const auto shot = screenpixels::takeScreenshot(x->display(), folder.path() / "screen.png");
        const auto play = shot ? screenpixels::findPlayButton(*shot, 120 * GetParam().scale) : std::nullopt;
        if (!play) return std::nullopt;
        const int scale = GetParam().scale;
        const screenpixels::Rgb top = shot->at(shot->width / 2, 2 * scale);
        if (!isGrey(top)) return Shown::FullScreen;
        const bool desktopBeside = isDesktop(shot->at(2 * scale, play->centreY())) || isDesktop(shot->at(shot->width - 2 * scale, play->centreY()));
        return desktopBeside ? Shown::Normal : Shown::Maximised;
    }
    bool becomes(Shown wanted) {
        const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < giveUpAt && game->running()) {
            if (shown() == wanted) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
        return false;
    }
};

TEST_P(MaximisedWaylandSession, F11TwiceBringsTheMaximisedWindowBack) {
    ASSERT_TRUE(menuOnScreen()) << "the menu never showed:\n" << game->output().substr(0, 4000);
    ASSERT_TRUE(becomes(Shown::Maximised)) << "the kept maximised window opens maximised";
    xdotool({"key", "F11"});
    ASSERT_TRUE(becomes(Shown::FullScreen)) << "F11 went to no full screen";
    xdotool({"key", "F11"});
    EXPECT_TRUE(becomes(Shown::Maximised)) << "out of full screen, the window is not maximised again";
    const std::string log = game->output();
    ASSERT_TRUE(game->running()) << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
}

INSTANTIATE_TEST_SUITE_P(Wayland, MaximisedWaylandSession,
                         ::testing::Values(Session{"Scale1Software", 1, "auto"}, Session{"Scale2Software", 2, "auto"}),
                         [](const ::testing::TestParamInfo<Session>& session) { return std::string(session.param.name); });

INSTANTIATE_TEST_SUITE_P(Wayland, WaylandSession,
                         ::testing::Values(Session{"Scale1Software", 1, "auto"}, Session{"Scale1Accelerated", 1, "accelerated"},
                                           Session{"Scale2Software", 2, "auto"}, Session{"Scale2Accelerated", 2, "accelerated"}),
                         [](const ::testing::TestParamInfo<Session>& session) { return std::string(session.param.name); });

} // namespace
