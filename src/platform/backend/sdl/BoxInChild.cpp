#include "platform/backend/sdl/BoxInChild.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform::sdl {
namespace {

constexpr std::array<int, 3> kEndingSignals = {SIGTERM, SIGINT, SIGHUP};

// The child's process group, for the caller's handler. A signal handler may only touch a
// lock-free atomic.
std::atomic<pid_t> boxGroup{0};
static_assert(std::atomic<pid_t>::is_always_lock_free);

// In the caller: ends the box's group, then ends as the signal would have ended it.
void endBoxThenSelf(int signal) {
    if (const pid_t group = boxGroup.load(); group > 0) ::kill(-group, SIGKILL);
    std::signal(signal, SIG_DFL);
    ::raise(signal);
}

// In the child: ends its whole group, with whatever the window system's code forked.
void endOwnGroup(int) { ::kill(0, SIGKILL); }

void setHandlers(void (*handler)(int), std::array<struct sigaction, kEndingSignals.size()>* previous) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i)
        ::sigaction(kEndingSignals[i], &action, previous ? &(*previous)[i] : nullptr);
}

[[noreturn]] void runChild(pid_t parent, const std::function<bool()>& show) {
    ::setpgid(0, 0);
    setHandlers(endOwnGroup, nullptr);
    // A parent killed outright (SIGKILL) runs no handler: its death signals the child.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent) ::_exit(1);
    // No atexit work and no static destructors: they belong to the parent.
    ::_exit(show() ? 0 : 1);
}

} // namespace

bool runInOwnedChild(const std::function<bool()>& show) {
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child < 0) return show();
    if (child == 0) runChild(parent, show);
    // Both sides set the group, so it is in place whichever runs first.
    ::setpgid(child, child);
    boxGroup.store(child);
    std::array<struct sigaction, kEndingSignals.size()> previous{};
    setHandlers(endBoxThenSelf, &previous);
    int status = 0;
    pid_t waited;
    do {
        waited = ::waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) ::sigaction(kEndingSignals[i], &previous[i], nullptr);
    boxGroup.store(0);
    return waited == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace platform::sdl
