// One running copy per data folder, tried with real processes: the folder's lock is held by
// one process at a time and dies with it, and a second start of the real game asks the
// running copy to show its window (or says it cannot), then exits without touching a file.
#include "platform/backend/sdl/ShowWindowRequests.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/store/StoreTestSupport.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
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
    testsupport::TempFolder folder;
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

// Starts the real game on the data folder `$xdg/vornel`; `display`, when given, is the X
// display it may show a small window on.
Started startGame(const fs::path& xdg, const std::string& display = {}) {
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
    std::string x11 = "DISPLAY=" + display;
    char* env[] = {dataHome.data(), video.data(), audio.data(), asan.data(), display.empty() ? nullptr : x11.data(),
                   nullptr};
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

    testsupport::TempFolder folder;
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

// An X server of the test's own (Xvfb, which picks a free display and names it), for the
// small window a second start shows; it ends with the object.
class OwnXServer {
  public:
    OwnXServer() {
        int ready[2];
        if (::pipe(ready) != 0) return;
        const std::string fd = std::to_string(ready[1]);
        std::string binary = "Xvfb", displayFd = "-displayfd", screen = "-screen", number = "0",
                    size = "640x480x24", noTcp = "-nolisten", tcp = "tcp";
        char* argv[] = {binary.data(), displayFd.data(), const_cast<char*>(fd.c_str()), screen.data(),
                        number.data(),  size.data(),      noTcp.data(),                tcp.data(),
                        nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, ready[0]);
        const int rc = ::posix_spawnp(&_pid, binary.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(ready[1]);
        if (rc != 0) {
            _pid = -1;
            ::close(ready[0]);
            return;
        }
        // The server writes its number and then a newline, in two writes: closing the pipe
        // between them kills it ("Cannot write display number"), so read up to the newline.
        std::string text;
        const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (text.find('\n') == std::string::npos && std::chrono::steady_clock::now() < giveUpAt) {
            pollfd watch{ready[0], POLLIN, 0};
            if (::poll(&watch, 1, 100) != 1) continue;
            char buffer[16];
            const ssize_t got = ::read(ready[0], buffer, sizeof buffer);
            if (got <= 0) break;
            text.append(buffer, static_cast<std::size_t>(got));
        }
        if (text.find('\n') != std::string::npos) _display = ":" + text.substr(0, text.find('\n'));
        ::close(ready[0]);
    }
    ~OwnXServer() {
        if (_pid <= 0) return;
        ::kill(_pid, SIGTERM);
        ::waitpid(_pid, nullptr, 0);
    }
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;

    const std::string& display() const { return _display; } // empty when it did not start

  private:
    pid_t _pid = -1;
    std::string _display;
};

// The processes descended from `ancestor`, read from /proc.
std::set<pid_t> descendantsOf(pid_t ancestor) {
    std::map<pid_t, pid_t> parents;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // "pid (command) state ppid ...": the command may hold spaces and parentheses.
        const auto close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 2));
        char state = 0;
        pid_t parent = 0;
        rest >> state >> parent;
        parents[static_cast<pid_t>(std::stol(name))] = parent;
    }
    std::set<pid_t> found{ancestor};
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [pid, parent] : parents)
            if (found.count(parent) && found.insert(pid).second) grew = true;
    }
    found.erase(ancestor);
    return found;
}

// Whether `pid` has ended; one that came to this process (its reaper) is reaped.
bool hasEnded(pid_t pid) {
    if (::waitpid(pid, nullptr, WNOHANG) == pid) return true;
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// The small "already running" window lives in a process of its own; a second start ended
// by SIGTERM while it shows must take it along, not leave it on screen as an orphan.
TEST_F(SecondStart, EndedWhileItsWindowShowsItLeavesNoProcessBehind) {
    const OwnXServer x;
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start (make test installs it)";
    // Orphans come to this process instead of to init, where the test can see them.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    const DataFolderLock lock = DataFolderLock::take(data());
    ASSERT_EQ(lock.state(), DataFolderLock::State::Held);

    const Started second = startGame(xdg(), x.display());
    ASSERT_GE(second.pid, 0);
    std::set<pid_t> window;
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (window.empty() && std::chrono::steady_clock::now() < giveUpAt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        window = descendantsOf(second.pid);
    }
    ASSERT_FALSE(window.empty()) << "no window was shown";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (const pid_t pid : descendantsOf(second.pid)) window.insert(pid);

    ::kill(second.pid, SIGTERM);
    const Finished finished = waitForEnd(second);
    ASSERT_TRUE(finished.exited) << finished.errors;
    EXPECT_TRUE(WIFSIGNALED(finished.status) && WTERMSIG(finished.status) == SIGTERM) << finished.status;
    std::set<pid_t> left = window;
    const auto waitUntil = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!left.empty() && std::chrono::steady_clock::now() < waitUntil) {
        std::erase_if(left, hasEnded);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(left.empty()) << left.size() << " processes of the window outlived the start";
    for (const pid_t pid : left) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
}

} // namespace
