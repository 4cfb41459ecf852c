// The real app's Ranking button, clicked as the window system delivers a click, over data
// folders that once kept the board from showing: no network at all (a network namespace of
// the test's own, as `unshare -n` gives), and a leaderboard file that is a pipe or a link.
#include "app/VornelApp.h"
#include "platform/backend/sdl/InterfaceReachability.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/services/DesktopGamesService.h"
#include "platform/store/StoreTestSupport.h"
#include "platform/ui/Text.h"
#include "scenes/BuildSettings.h"
#include "screens/LeaderboardOverlay.h"
#include "support/SceneQueries.h"
#include "support/SdlMouseEvents.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// What the board showed when it opened: its best row, or its message.
struct Shown {
    bool clicked = false;
    std::string bestRow;
    std::string message;
};

// Runs the app on `dataFolder`, clicks Ranking once the menu has settled, and ends the run
// as soon as the board is up (or after a guard's worth of frames).
Shown clickRanking(const fs::path& dataFolder) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    Shown shown;
    vornel::AppOptions options;
    options.maxFrames = 900;
    options.dataFolder = dataFolder;
    options.afterDraw = [&](const vornel::AppFrame& frame) {
        if (LeaderboardOverlay* board = LeaderboardOverlay::Instance.get(); board && board->IsOpen()) {
            shown.bestRow = board->_scoreRows[0]->text();
            shown.message = board->_message->text();
            frame.engine.requestQuit();
            return;
        }
        platform::SceneObject* rank = testsupport::findObject(frame.engine, "RankButton");
        if (shown.clicked || frame.index < 90 || !rank) return;
        const platform::Vec2 at = testsupport::screenOf(*rank);
        const int x = static_cast<int>(at.x);
        const int y = static_cast<int>(frame.engine.backend().screenSizePixels().y - at.y);
        testsupport::pushSdlMouse(SDL_MOUSEBUTTONDOWN, x, y);
        testsupport::pushSdlMouse(SDL_MOUSEBUTTONUP, x, y);
        shown.clicked = true;
    };
    EXPECT_EQ(vornel::runApp(options), 0);
    return shown;
}

std::string twoScores() {
    const std::string id = scenes::build::kLeaderboardId;
    return "2026-12-01 10:00:00\t120\t" + id + "\n2026-12-02 10:00:00\t340\t" + id + "\n";
}

TEST(RankingInTheApp, OpensTheLocalBoardWithoutANetwork) {
    // Each test runs in a process of its own, so the namespace ends with it.
    if (::unshare(CLONE_NEWNET) != 0) GTEST_SKIP() << "no network namespace can be made here";
    ASSERT_EQ(platform::sdl::reachabilityFromInterfaces(), platform::NetworkReachability::NotReachable);
    testsupport::TempFolder folder;
    fs::create_directories(folder.data());
    std::ofstream(folder.data() / platform::DesktopGamesService::kFileName) << twoScores();

    const Shown shown = clickRanking(folder.data());
    EXPECT_TRUE(shown.clicked);
    EXPECT_EQ(shown.bestRow, "1.  340");
}

// Until the end of the run a watchdog stands by: should a read block on the pipe after all,
// it opens the pipe's other end once, which lets that read end, so the test fails instead
// of hanging.
class PipeWatchdog {
  public:
    explicit PipeWatchdog(fs::path pipe)
        : _thread([this, pipe = std::move(pipe)] {
              const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(60);
              while (!_finished && std::chrono::steady_clock::now() < giveUpAt)
                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
              if (_finished) return;
              const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
              _released = writer >= 0;
              if (writer >= 0) ::close(writer);
          }) {}
    ~PipeWatchdog() { finish(); }
    void finish() {
        _finished = true;
        if (_thread.joinable()) _thread.join();
    }
    bool released() const { return _released; }

  private:
    std::atomic<bool> _finished{false};
    std::atomic<bool> _released{false};
    std::thread _thread;
};

TEST(RankingInTheApp, ALeaderboardThatIsAPipeShowsNoScoresAndTheGameEnds) {
    testsupport::TempFolder folder;
    fs::create_directories(folder.data());
    const fs::path pipe = folder.data() / platform::DesktopGamesService::kFileName;
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    PipeWatchdog watchdog(pipe);

    const Shown shown = clickRanking(folder.data());
    watchdog.finish();
    EXPECT_FALSE(watchdog.released()) << "a read waited on the pipe";
    EXPECT_EQ(shown.message, "No scores yet.");
    EXPECT_TRUE(fs::is_fifo(pipe));
}

TEST(RankingInTheApp, ALeaderboardThatIsALinkIsNotFollowed) {
    testsupport::TempFolder folder;
    fs::create_directories(folder.data());
    const fs::path elsewhere = folder.path() / "someone-elses.tsv";
    std::ofstream(elsewhere) << twoScores();
    fs::create_symlink(elsewhere, folder.data() / platform::DesktopGamesService::kFileName);

    const Shown shown = clickRanking(folder.data());
    EXPECT_EQ(shown.message, "No scores yet.");
    EXPECT_TRUE(fs::is_symlink(folder.data() / platform::DesktopGamesService::kFileName));
    std::ifstream in(elsewhere);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), twoScores());
}

} // namespace
