// One running copy per data folder, tried with real processes: the folder's lock is held by
// one process at a time and dies with it, and a second start of the real game asks the
// running copy to show its window (or says it cannot), then exits without touching a file.
#include "platform/backend/sdl/ShowWindowRequests.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/store/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using platform::DataFolderLock;

// The state a forked child finds the folder's lock in.
DataFolderLock::State stateInAnotherProcess(const fs::path& folder) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(static_cast<int>(DataFolderLock::take(folder).state()));
    int status = 0;
    ::waitpid(child, &status, 0);
    return static_cast<DataFolderLock::State>(WEXITSTATUS(status));
}

TEST(DataFolderLockAcrossProcesses, OneHoldsTheFolderUntilItLetsGoOrDies) {
    storetest::TempFolder folder;
    {
        const DataFolderLock lock = DataFolderLock::take(folder.data());
        ASSERT_EQ(lock.state(), DataFolderLock::State::Held) << lock.problem();
        EXPECT_EQ(stateInAnotherProcess(folder.data()), DataFolderLock::State::HeldElsewhere);
    }
    EXPECT_EQ(stateInAnotherProcess(folder.data()), DataFolderLock::State::Held);

    // A holder killed outright leaves no stale lock behind.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        const DataFolderLock lock = DataFolderLock::take(folder.data());
        const char state = static_cast<char>(lock.state());
        [[maybe_unused]] const ssize_t written = ::write(ready[1], &state, 1);
        ::pause();
        ::_exit(0);
    }
    char state = -1;
    ASSERT_EQ(::read(ready[0], &state, 1), 1);
    EXPECT_EQ(state, static_cast<char>(DataFolderLock::State::Held));
    EXPECT_EQ(DataFolderLock::take(folder.data()).state(), DataFolderLock::State::HeldElsewhere);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(DataFolderLock::take(folder.data()).state(), DataFolderLock::State::Held);
}

struct Finished {
    bool exited = false; // on its own, within the time allowed
    int status = -1;
    std::string errors; // what it wrote on stderr
};

struct Started {
    pid_t pid = -1;
    int errors = -1; // the read end of its stderr
};

// Starts the real game on the data folder `$xdg/vornel`.
Started startGame(const fs::path& xdg) {
    Started started;
    int err[2];
    if (::pipe(err) != 0) return started;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    std::string binary = VORNEL_GAME_BINARY;
    std::string dataHome = "XDG_DATA_HOME=" + xdg.string();
    std::string video = "SDL_VIDEODRIVER=dummy", audio = "SDL_AUDIODRIVER=dummy";
    std::string asan = "ASAN_OPTIONS=detect_leaks=0";
    char* argv[] = {binary.data(), nullptr};
    char* env[] = {dataHome.data(), video.data(), audio.data(), asan.data(), nullptr};
    const int rc = ::posix_spawn(&started.pid, binary.c_str(), &actions, nullptr, argv, env);
    posix_spawn_file_actions_destroy(&actions);
    ::close(err[1]);
    if (rc != 0) {
        ::close(err[0]);
        return {};
    }
    started.errors = err[0];
    return started;
}

// Waits for a started game to end by itself (it is killed after 20 s).
Finished waitForEnd(const Started& started) {
    Finished finished;
    if (started.pid < 0) return finished;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    pollfd watch{started.errors, POLLIN, 0};
    char buffer[512];
    while (std::chrono::steady_clock::now() < deadline) {
        if (::poll(&watch, 1, 100) == 1) {
            const ssize_t got = ::read(started.errors, buffer, sizeof buffer);
            if (got > 0) finished.errors.append(buffer, static_cast<size_t>(got));
            if (got == 0) watch.fd = -1; // closed: the child is ending
        }
        if (::waitpid(started.pid, &finished.status, WNOHANG) == started.pid) {
            finished.exited = true;
            break;
        }
    }
    if (!finished.exited) {
        ::kill(started.pid, SIGKILL);
        ::waitpid(started.pid, &finished.status, 0);
    }
    ::close(started.errors);
    return finished;
}

Finished runSecondCopy(const fs::path& xdg) { return waitForEnd(startGame(xdg)); }

// Every file of the folder with its bytes.
std::map<std::string, std::string> contentsOf(const fs::path& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        contents[entry.path().filename().string()] =
            entry.is_regular_file() ? std::string(std::istreambuf_iterator<char>(in), {}) : "(not a file)";
    }
    return contents;
}

class SecondStart : public ::testing::Test {
  protected:
    void SetUp() override {
        auto store = platform::SqlitePreferenceStore::open(data());
        ASSERT_NE(store, nullptr);
        store->setInt("BEST_SCORE", 39);
        ASSERT_TRUE(store->save());
    }
    fs::path xdg() const { return folder.path() / "share"; }
    fs::path data() const { return xdg() / "vornel"; }

    storetest::TempFolder folder;
};

TEST_F(SecondStart, AsksTheRunningCopyToShowItselfAndTouchesNothing) {
    const DataFolderLock lock = DataFolderLock::take(data());
    ASSERT_EQ(lock.state(), DataFolderLock::State::Held);
    std::atomic<int> shown{0};
    platform::sdl::ShowWindowRequests requests(data() / platform::sdl::ShowWindowRequests::kFileName,
                                               [&shown] { ++shown; });
    ASSERT_TRUE(requests.listening());
    const auto before = contentsOf(data());

    const Finished second = runSecondCopy(xdg());
    ASSERT_TRUE(second.exited) << second.errors;
    EXPECT_TRUE(WIFEXITED(second.status) && WEXITSTATUS(second.status) == 0) << second.status;
    EXPECT_NE(second.errors.find("Vornel is already running"), std::string::npos) << second.errors;
    for (int i = 0; i < 100 && shown == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(contentsOf(data()), before);
}

// Two copies started together: the second finds the lock taken before the first listens.
TEST_F(SecondStart, ReachesARunningCopyThatStartsListeningAMomentLater) {
    const DataFolderLock lock = DataFolderLock::take(data());
    ASSERT_EQ(lock.state(), DataFolderLock::State::Held);
    std::atomic<int> shown{0};
    Finished second;
    std::thread start([&] { second = runSecondCopy(xdg()); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    {
        platform::sdl::ShowWindowRequests requests(data() / platform::sdl::ShowWindowRequests::kFileName,
                                                   [&shown] { ++shown; });
        EXPECT_TRUE(requests.listening());
        start.join();
        for (int i = 0; i < 100 && shown == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(second.exited) << second.errors;
    EXPECT_EQ(shown, 1);
}

TEST_F(SecondStart, WithNoWindowToShowItSaysSoAndTouchesNothing) {
    const DataFolderLock lock = DataFolderLock::take(data());
    ASSERT_EQ(lock.state(), DataFolderLock::State::Held);
    const auto before = contentsOf(data());

    const Finished second = runSecondCopy(xdg());
    ASSERT_TRUE(second.exited) << second.errors;
    EXPECT_NE(second.errors.find("Vornel is already running"), std::string::npos) << second.errors;
    EXPECT_EQ(contentsOf(data()), before);
}

// Closing the game and starting it again at once: the closing copy still holds the folder
// while its last save lands, and the new start must become the game, not "already running".
TEST_F(SecondStart, GoesOnAsUsualOnceACopyThatIsClosingLetsTheFolderGo) {
    std::optional<DataFolderLock> closing = DataFolderLock::take(data());
    ASSERT_EQ(closing->state(), DataFolderLock::State::Held);
    const Started second = startGame(xdg());
    ASSERT_GE(second.pid, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    closing.reset();

    // Running as the folder's holder, it listens for later starts.
    const fs::path socket = data() / platform::sdl::ShowWindowRequests::kFileName;
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!fs::exists(socket) && std::chrono::steady_clock::now() < giveUpAt)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(fs::exists(socket));
    ::kill(second.pid, SIGTERM);
    const Finished finished = waitForEnd(second);
    ASSERT_TRUE(finished.exited) << finished.errors;
    EXPECT_TRUE(WIFEXITED(finished.status) && WEXITSTATUS(finished.status) == 0) << finished.status;
    EXPECT_EQ(finished.errors.find("Vornel is already running"), std::string::npos) << finished.errors;
    EXPECT_EQ(DataFolderLock::take(data()).state(), DataFolderLock::State::Held);
}

// The running copy stopped (as `kill -STOP` or a debugger stops it): it takes no request,
// and its queue of requests fills after about ten. Many later starts, together, must each
// end on their own, saying the game runs but does not respond; once the copy goes on, a
// start reaches it again.
TEST_F(SecondStart, ARunningCopyThatIsStoppedIsReportedAsNotResponding) {
    const Started first = startGame(xdg());
    ASSERT_GE(first.pid, 0);
    // Whatever fails below, the stopped copy must not outlive the test.
    struct EndsWithTheTest {
        pid_t pid;
        bool ended = false;
        ~EndsWithTheTest() {
            if (ended) return;
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    } guard{first.pid};
    const fs::path socket = data() / platform::sdl::ShowWindowRequests::kFileName;
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!fs::exists(socket) && std::chrono::steady_clock::now() < giveUpAt)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(fs::exists(socket));
    ASSERT_EQ(::kill(first.pid, SIGSTOP), 0);

    constexpr int kStarts = 14;
    std::vector<Finished> later(kStarts);
    {
        std::vector<std::thread> starts;
        for (int i = 0; i < kStarts; ++i) starts.emplace_back([&, i] { later[i] = runSecondCopy(xdg()); });
        for (std::thread& start : starts) start.join();
    }
    for (int i = 0; i < kStarts; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(later[i].exited) << "still waiting: " << later[i].errors;
        EXPECT_TRUE(WIFEXITED(later[i].status) && WEXITSTATUS(later[i].status) == 1) << later[i].status;
        EXPECT_NE(later[i].errors.find("Vornel is already running but is not responding"), std::string::npos)
            << later[i].errors;
    }

    ASSERT_EQ(::kill(first.pid, SIGCONT), 0);
    const Finished again = runSecondCopy(xdg());
    ASSERT_TRUE(again.exited) << again.errors;
    EXPECT_TRUE(WIFEXITED(again.status) && WEXITSTATUS(again.status) == 0) << again.status;
    EXPECT_NE(again.errors.find("Vornel is already running"), std::string::npos) << again.errors;
    EXPECT_EQ(again.errors.find("not responding"), std::string::npos) << again.errors;
    ::kill(first.pid, SIGTERM);
    const Finished closed = waitForEnd(first);
    guard.ended = true;
    ASSERT_TRUE(closed.exited) << closed.errors;
    EXPECT_TRUE(WIFEXITED(closed.status) && WEXITSTATUS(closed.status) == 0) << closed.status;
}

} // namespace
