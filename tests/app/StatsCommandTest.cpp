// `vornel --stats` and `--stats --csv` run as the real program: the figures of the store in
// the data folder, read without a window, without writing a byte and without the folder's
// lock, so they come also while a copy of the game runs on it; a store that cannot be read
// gets a clear line and a failing exit status.
#include "platform/store/DataFolderLock.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/store/StoreTestSupport.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using platform::GameDetails;
using platform::GameRecord;

// A run's outcome: `status` is the raw value from `waitpid`, and `ended` stays false when the
// program could not be started or had to be killed.
struct Ran {
    bool ended = false;
    int status = -1;
    std::string out, err;
    // Gives -1 unless the program ended by itself through a normal exit, so a crash by signal or a
    // killed run can't pass for exit status 0, 1 or 2.
    int exitCode() const { return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1; }
};

// Starts the game binary and returns without waiting; the caller must reap the returned pid. `out`
// and `err` become the child's standard streams and stay open here, for the caller to close.
// Returns -1 if the spawn fails.
pid_t spawnGame(const fs::path& xdg, std::vector<std::string> args, int out, int err) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err, STDERR_FILENO);
    // `argv` needs writable, null-terminated strings, so it points into this copy and into `args`,
    // which both outlive the spawn call.
    std::string binary = VORNEL_GAME_BINARY;
    std::vector<char*> argv{binary.data()};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // This list replaces the whole environment, so nothing set in the test process reaches the
    // child. `XDG_DATA_HOME` leads it to the folder the fixture's `data()` names.
    std::string env[] = {"XDG_DATA_HOME=" + xdg.string(), "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                         "ASAN_OPTIONS=detect_leaks=0", "HOME=" + xdg.string()};
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    // `posix_spawn` returns an error number instead of setting -1, so a failure is turned into the
    // one value callers test for.
    if (::posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Runs the program to its end, reading both outputs (killed after 60 s, a hang guard only).
Ran runGame(const fs::path& xdg, std::vector<std::string> args) {
    Ran run;
    int out[2], err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0) return run;
    // The write ends are closed here right after the spawn: while this process held them, the
    // reads below would never see the end of the output.
    const pid_t pid = spawnGame(xdg, std::move(args), out[1], err[1]);
    ::close(out[1]);
    ::close(err[1]);
    // Both pipes are watched together, since a child blocked on a full pipe that nobody drains
    // would never finish. `poll` skips negative descriptors, so an `fd` of -1 also marks a stream
    // as done.
    pollfd watch[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* into[2] = {&run.out, &run.err};
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (pid > 0 && (watch[0].fd >= 0 || watch[1].fd >= 0) && std::chrono::steady_clock::now() < giveUpAt) {
        // The 100 ms timeout brings the loop back to its deadline check even when the child prints
        // nothing.
        if (::poll(watch, 2, 100) <= 0) continue;
        for (int i = 0; i < 2; ++i) {
            // A hang-up counts as readable, because bytes may still be waiting in the pipe after
            // the child has closed its end; `read` returning 0 then ends the stream.
            if (watch[i].fd < 0 || !(watch[i].revents & (POLLIN | POLLHUP))) continue;
            char buffer[4096];
            const ssize_t got = ::read(watch[i].fd, buffer, sizeof buffer);
            if (got > 0) into[i]->append(buffer, static_cast<std::size_t>(got));
            else watch[i].fd = -1;
        }
    }
    if (pid > 0) {
        // Closed outputs don't prove that the child has exited. If it hasn't, a stream still open
        // means the deadline passed and it is killed; otherwise the blocking wait collects its
        // normal exit.
        if (::waitpid(pid, &run.status, WNOHANG) != pid) {
            const bool hung = watch[0].fd >= 0 || watch[1].fd >= 0;
            if (hung) ::kill(pid, SIGKILL);
            ::waitpid(pid, &run.status, 0);
            run.ended = !hung;
        } else {
            run.ended = true;
        }
    }
    ::close(out[0]);
    ::close(err[0]);
    return run;
}

// Builds a record with full details; `byLines` counts the moves that cleared one, two, three, and
// four or more lines, in that order.
GameRecord played(const char* when, int score, int moves, int lines, std::array<int, 4> byLines, bool offered,
                  bool taken, double seconds) {
    GameDetails d;
    d.moves = moves;
    d.lines = lines;
    // The highest non-empty slot gives the best move: {4, 1, 1, 0} gives 3, and all zeros give 0.
    d.bestMoveLines = byLines[3] ? 4 : byLines[2] ? 3 : byLines[1] ? 2 : byLines[0] ? 1 : 0;
    d.movesByLines = byLines;
    d.reviveOffered = offered;
    d.reviveTaken = taken;
    d.playSeconds = seconds;
    return {when, score, d};
}

// Each test gets a fresh temporary folder. `xdg()` is what the program is told, `data()` the
// folder it derives from that, and neither exists until a test makes it.
class StatsCommand : public ::testing::Test {
  protected:
    fs::path xdg() const { return folder.path() / "share"; }
    fs::path data() const { return xdg() / "vornel"; }
    fs::path file() const { return data() / platform::SqlitePreferenceStore::kFileName; }

    // Twelve games, the first two known only by date and score, the best stored as 1000.
    void storeTwelveGames() {
        auto store = platform::SqlitePreferenceStore::open(data());
        ASSERT_NE(store, nullptr);
        // The order matters: the last ten start at 200, so the averages and medians of the last
        // ten and of all games differ, and the best game is not the newest.
        const int scores[] = {100, 300, 200, 500, 400, 50, 700, 600, 900, 800, 1000, 20};
        for (int i = 0; i < 12; ++i) {
            const std::string when = "2026-12-" + std::to_string(10 + i) + " 21:00:00";
            if (i < 2) store->recordGame({when, scores[i], std::nullopt});
            else
                store->recordGame(played(when.c_str(), scores[i], 10 + i, i, {i, 0, i % 2, i == 10 ? 1 : 0},
                                         i % 3 == 0, i % 6 == 0, 60.25 * i));
        }
        store->setInt("BEST_SCORE", 1000);
        store->setInt("LEADERBOARD_IMPORTED", 1);
        ASSERT_TRUE(store->save());
    }

    testsupport::TempFolder folder;
};

// Worked out by hand from the twelve games above.
constexpr const char* kTwelveGamesFigures = "games: 12\n"
                                            "best: 1000\n"
                                            "best_ended_at: 2026-12-20 21:00:00\n"
                                            "average_last_10: 517\n"  // 5170 / 10
                                            "median_last_10: 550\n"   // (500 + 600) / 2
                                            "average_all: 464\n"      // 5570 / 12
                                            "median_all: 450\n"       // (400 + 500) / 2
                                            "lines: 65\n"             // 2 + 3 + ... + 11
                                            "best_move_lines: 4\n"
                                            "revives_taken: 1\n"      // i = 6 (i = 0 is known by its score only)
                                            "revives_offered: 3\n"    // i = 3, 6, 9
                                            "time_played_s: 3916\n";  // 60.25 * (2 + ... + 11)

TEST_F(StatsCommand, PrintsTheFiguresOfTheStoreWithoutChangingIt) {
    storeTwelveGames();
    // The whole file is compared byte for byte, so even a write that left the figures alone would
    // show.
    const std::string before = testsupport::readFile(file());
    const Ran run = runGame(xdg(), {"--stats"});
    ASSERT_EQ(run.exitCode(), 0) << run.err;
    EXPECT_EQ(run.out, kTwelveGamesFigures);
    EXPECT_EQ(testsupport::readFile(file()), before);
    EXPECT_FALSE(fs::exists(data() / platform::DataFolderLock::kFileName)) << "the lock was never taken";
}

TEST_F(StatsCommand, CsvListsEveryGameUnderAHeaderWithEmptyFieldsForWhatIsNotKnown) {
    auto store = platform::SqlitePreferenceStore::open(data());
    ASSERT_NE(store, nullptr);
    store->recordGame({"2026-11-30 08:15:00", 420, std::nullopt});
    // 4 moves of one line, 1 of two and 1 of three make the 9 lines, and 612.6 seconds must come
    // out rounded as 613, not cut to 612.
    store->recordGame(played("2026-12-01 19:02:03", 1234, 40, 9, {4, 1, 1, 0}, true, true, 612.6));
    store->setInt("LEADERBOARD_IMPORTED", 1);
    ASSERT_TRUE(store->save());
    // The store is closed before the program reads the file.
    store.reset();
    const Ran run = runGame(xdg(), {"--stats", "--csv"});
    ASSERT_EQ(run.exitCode(), 0) << run.err;
    EXPECT_EQ(run.out,
              "ended_at,score,moves,lines,best_move_lines,moves_1_line,moves_2_lines,moves_3_lines,"
              "moves_4_or_more_lines,revive_offered,revive_taken,time_played_s\n"
              "2026-11-30 08:15:00,420,,,,,,,,,,\n"
              "2026-12-01 19:02:03,1234,40,9,3,4,1,1,0,1,1,613\n");
}

TEST_F(StatsCommand, AnEmptyOrMissingStoreHasNoGamesAndNothingIsMade) {
    const Ran run = runGame(xdg(), {"--stats"});
    ASSERT_EQ(run.exitCode(), 0) << run.err;
    EXPECT_NE(run.out.find("games: 0\nbest: 0\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("time_played_s: 0\n"), std::string::npos) << run.out;
    // This check has to come before the store is opened further down, which creates the folder.
    EXPECT_FALSE(fs::exists(data())) << "no folder is made for a read";
    const Ran csv = runGame(xdg(), {"--stats", "--csv"});
    ASSERT_EQ(csv.exitCode(), 0) << csv.err;
    EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 1) << "the header alone";

    auto store = platform::SqlitePreferenceStore::open(data()); // a store of settings, no game
    ASSERT_NE(store, nullptr);
    store.reset();
    // "games: 0" and its newline are nine characters, so a count such as 01 or 0.5 would not
    // match.
    EXPECT_EQ(runGame(xdg(), {"--stats"}).out.substr(0, 9), "games: 0\n");
}

TEST_F(StatsCommand, WorksWhileACopyOfTheGameRunsOnTheFolder) {
    storeTwelveGames();
    // The running copy's output goes to /dev/null, as nobody here would drain a pipe for it.
    int devNull = ::open("/dev/null", O_WRONLY);
    const pid_t game = spawnGame(xdg(), {}, devNull, devNull);
    ::close(devNull);
    ASSERT_GT(game, 0);
    // Running as the folder's holder once its lock is taken.
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    bool held = false;
    while (!held && std::chrono::steady_clock::now() < giveUpAt) {
        // The lock being held by another process is the sign that the copy is up; until then it is
        // tried again every 50 ms, for at most 30 s.
        held = platform::DataFolderLock::take(data()).state() == platform::DataFolderLock::State::HeldElsewhere;
        if (!held) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const Ran run = runGame(xdg(), {"--stats"});
    // Asked before the copy is stopped, to show that the statistics run did not take the lock from
    // it.
    const bool stillHeld =
        platform::DataFolderLock::take(data()).state() == platform::DataFolderLock::State::HeldElsewhere;
    ::kill(game, SIGTERM);
    ::waitpid(game, nullptr, 0);
    // The assertions wait until the copy has been killed and reaped, since a failing ASSERT
    // returns at once and would leave it running.
    ASSERT_TRUE(held) << "the game did not start";
    ASSERT_EQ(run.exitCode(), 0) << run.err;
    EXPECT_EQ(run.out, kTwelveGamesFigures);
    EXPECT_EQ(run.err.find("already running"), std::string::npos) << run.err;
    EXPECT_TRUE(stillHeld) << "the running copy keeps its folder";
}

TEST_F(StatsCommand, AStoreThatCannotBeReadIsSaidAndFails) {
    struct Broken {
        const char* what;
        // A plain function pointer is enough, as the lambdas capture nothing.
        void (*make)(const fs::path& file);
    };
    const Broken cases[] = {
        {"not a database", [](const fs::path& f) { std::ofstream(f, std::ios::binary) << std::string(4096, 'x'); }},
        {"a folder in its place", [](const fs::path& f) { fs::create_directories(f); }},
        {"a link in its place", [](const fs::path& f) { fs::create_symlink("/dev/null", f); }},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty folder. `remove_all` deletes a link itself, not its
        // target, so /dev/null is untouched.
        fs::remove_all(data());
        fs::create_directories(data());
        c.make(file());
        const Ran run = runGame(xdg(), {"--stats"});
        EXPECT_EQ(run.exitCode(), 1) << run.out;
        // Standard output stays empty, so a script reading the figures gets none rather than
        // partial ones.
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("vornel: the statistics cannot be read: " + file().string()), std::string::npos)
            << run.err;
    }
}

TEST_F(StatsCommand, CsvWithoutStatsIsRefused) {
    const Ran run = runGame(xdg(), {"--csv"});
    // A wrong use of the options exits with 2, apart from the 1 of an unreadable store.
    EXPECT_EQ(run.exitCode(), 2);
    EXPECT_NE(run.err.find("--csv goes with --stats"), std::string::npos) << run.err;
}

} // namespace
