/*
 * Starts the opener as a child process and looks for its exit from the main-thread queue.
 * openWithDesktop spawns it and gives the pid to watchOpener, which posts itself again until the
 * child has ended or the deadline has passed. A child that outlasts the deadline moves to a shared
 * list, which the next openWithDesktop call sweeps.
 */
#include "platform/services/DesktopUrlOpener.h"

#include "platform/core/MainThreadQueue.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// Openers that outlasted their patience; each is reaped once it ends, so none lingers as
// a zombie while the game runs.
std::vector<pid_t>& lateOpeners() {
    static std::vector<pid_t> pids;
    return pids;
}

void reapLateOpeners() {
    auto& pids = lateOpeners();
    // With WNOHANG, waitpid gives 0 while the child runs, its pid once reaped and -1 on error; the
    // last two both drop the entry.
    const auto ended = [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; };
    pids.erase(std::remove_if(pids.begin(), pids.end(), ended), pids.end());
}

pid_t spawnOpener(const std::string& url) {
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return -1;
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY,
                                         0);
    // argv takes writable char pointers, so both strings are local copies that live until the
    // spawn call has returned.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = -1;
    const int rc = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

void watchOpener(pid_t pid, Clock::time_point giveUpAt, UrlOpened done) {
    MainThreadQueue::post([pid, giveUpAt, done = std::move(done)]() mutable {
        int status = 0;
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        // On an error there is no exit status to read, so `done` gets false.
        if (ended == pid || ended < 0) {
            // posix_spawnp reports a program it cannot run as exit status 127 of the child.
            if (done) done(ended == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0);
            return;
        }
        if (Clock::now() >= giveUpAt) {
            lateOpeners().push_back(pid);
            if (done) done(true);
            return;
        }
        // `done` moves on to the next poll, so just one of the polls can call it.
        watchOpener(pid, giveUpAt, std::move(done));
    });
}

} // namespace

void openWithDesktop(const std::string& url, UrlOpened done, double patienceSeconds) {
    reapLateOpeners();
    const pid_t pid = spawnOpener(url);
    if (pid < 0) {
        MainThreadQueue::post([done = std::move(done)] {
            if (done) done(false);
        });
        return;
    }
    const auto patience =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(patienceSeconds));
    watchOpener(pid, Clock::now() + patience, std::move(done));
}

} // namespace platform
