// A data folder its owner made read-only stays read-only: the game adds no bit to a mode
// the player set, only takes group's and others' away. Tried on real folders, and with the
// real game run as a user for whom the modes hold (root passes over them).
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/store/StoreTestSupport.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>

#include <grp.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using platform::SqlitePreferenceStore;

constexpr uid_t kNobody = 65534;

mode_t modeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

std::map<std::string, std::string> filesOf(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] =
            std::to_string(modeOf(entry.path())) + ":" + std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

class OwnersModes : public ::testing::Test {
  protected:
    void SetUp() override {
        auto store = SqlitePreferenceStore::open(data());
        ASSERT_NE(store, nullptr);
        store->setInt("BEST_SCORE", 39);
        ASSERT_TRUE(store->save());
    }
    // The game's data folder is `<XDG_DATA_HOME>/vornel`.
    fs::path xdg() const { return folder.path() / "share"; }
    fs::path data() const { return xdg() / "vornel"; }
    fs::path file() const { return data() / SqlitePreferenceStore::kFileName; }

    testsupport::TempFolder folder;
    storetest::LogCapture log;
};

TEST_F(OwnersModes, LoseOthersBitsAndGainNone) {
    struct Case {
        mode_t folder, file;
        mode_t folderAfter, fileAfter;
    };
    for (const Case& c : {Case{0755, 0644, 0700, 0600}, Case{0750, 0640, 0700, 0600}, Case{0700, 0600, 0700, 0600},
                          Case{0500, 0400, 0500, 0400}, Case{0550, 0444, 0500, 0400}, Case{0700, 0700, 0700, 0600}}) {
        SCOPED_TRACE(std::to_string(c.folder) + " " + std::to_string(c.file));
        ASSERT_EQ(::chmod(file().c_str(), c.file), 0);
        ASSERT_EQ(::chmod(data().c_str(), c.folder), 0);
        // Root may write whatever the modes say; what matters here is what is left of them.
        SqlitePreferenceStore::open(data()).reset();
        EXPECT_EQ(modeOf(data()), c.folderAfter);
        EXPECT_EQ(modeOf(file()), c.fileAfter);
        ::chmod(data().c_str(), 0700);
    }
}

struct GameRun {
    bool sawNotice = false;
    bool exited = false;
    int status = -1;
    std::string errors;
};

// Starts the real game on `$xdg/vornel` as a user without root's pass over modes (this user
// when it is not root), waits for it to say it runs without saved preferences, gives it a
// moment to go on starting, then asks it to quit as a terminal's kill would.
GameRun runGameAsOwner(const fs::path& xdg) {
    GameRun run;
    int err[2];
    if (::pipe(err) != 0) return run;
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(err[1], STDERR_FILENO);
        ::close(err[0]);
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(111);
        std::string binary = VORNEL_GAME_BINARY;
        std::string dataHome = "XDG_DATA_HOME=" + xdg.string();
        std::string video = "SDL_VIDEODRIVER=dummy", audio = "SDL_AUDIODRIVER=dummy";
        std::string asan = "ASAN_OPTIONS=detect_leaks=0";
        char* argv[] = {binary.data(), nullptr};
        char* env[] = {dataHome.data(), video.data(), audio.data(), asan.data(), nullptr};
        ::execve(binary.c_str(), argv, env);
        ::_exit(112);
    }
    ::close(err[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    auto signalAt = deadline;
    bool signalled = false;
    pollfd watch{err[0], POLLIN, 0};
    char buffer[512];
    while (std::chrono::steady_clock::now() < deadline) {
        if (watch.fd < 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } else if (::poll(&watch, 1, 50) == 1) {
            const ssize_t got = ::read(err[0], buffer, sizeof buffer);
            if (got > 0) run.errors.append(buffer, static_cast<std::size_t>(got));
            if (got <= 0) watch.fd = -1;
        }
        if (!run.sawNotice && run.errors.find("running without saved preferences") != std::string::npos) {
            run.sawNotice = true;
            signalAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
        }
        if (run.sawNotice && !signalled && std::chrono::steady_clock::now() >= signalAt) {
            ::kill(child, SIGTERM);
            signalled = true;
        }
        if (::waitpid(child, &run.status, WNOHANG) == child) {
            run.exited = true;
            break;
        }
    }
    if (!run.exited) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &run.status, 0);
    }
    ::close(err[0]);
    return run;
}

TEST_F(OwnersModes, AReadOnlyDataFolderStaysSoAndTheGameRunsWithoutWritingInIt) {
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(folder.path().c_str(), kNobody, kNobody), 0);
        for (const auto& entry : fs::recursive_directory_iterator(folder.path()))
            ASSERT_EQ(::lchown(entry.path().c_str(), kNobody, kNobody), 0) << entry.path();
    }
    ASSERT_EQ(::chmod(data().c_str(), 0500), 0);
    const auto before = filesOf(data());

    const GameRun run = runGameAsOwner(xdg());
    ASSERT_TRUE(run.exited) << run.errors;
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.status << run.errors;
    EXPECT_TRUE(run.sawNotice) << run.errors;
    EXPECT_NE(run.errors.find("read-only"), std::string::npos) << run.errors;
    EXPECT_EQ(modeOf(data()), 0500u);
    EXPECT_EQ(filesOf(data()), before);
    ::chmod(data().c_str(), 0700);
}

} // namespace
