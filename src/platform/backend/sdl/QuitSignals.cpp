/*
 * Turns termination signals into a process-wide flag and, when a wake callback was given, into a
 * byte in a pipe that a watcher thread reads. The handler sets the flag before it writes, so the
 * woken side can find it set. Teardown runs in order: old handlers back, descriptor hidden,
 * watcher stopped, pipe closed.
 */
#include "platform/backend/sdl/QuitSignals.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace platform::sdl {
namespace {
// Globals, because a signal handler is given no object; this type is one it may safely write.
volatile std::sig_atomic_t g_quitSignalled = 0;
volatile std::sig_atomic_t g_wakeFd = -1;

constexpr std::array<int, 3> kQuitSignals = {SIGINT, SIGTERM, SIGHUP};
constexpr char kSignalled = 's';
constexpr char kStop = 'x';

extern "C" void onQuitSignal(int) {
    // write may change errno, and the interrupted code may be about to read its own value.
    const int savedErrno = errno;
    g_quitSignalled = 1;
    if (const int fd = g_wakeFd; fd >= 0) {
        const char byte = kSignalled;
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = savedErrno;
}
} // namespace

QuitSignals::QuitSignals(std::function<void()> wake) : _wake(std::move(wake)) {
    if (_wake && ::pipe2(_pipe, O_CLOEXEC) == 0) {
        // A handler never blocks: with the pipe full, the watcher is awake already.
        ::fcntl(_pipe[1], F_SETFL, O_NONBLOCK);
        // Published before the handlers are installed, so the first signal already finds the pipe.
        g_wakeFd = _pipe[1];
        _watcher = std::thread([this] { watch(); });
    }
    struct sigaction action{};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kQuitSignals.size(); ++i) sigaction(kQuitSignals[i], &action, &_old[i]);
}

QuitSignals::~QuitSignals() {
    for (std::size_t i = 0; i < kQuitSignals.size(); ++i) sigaction(kQuitSignals[i], &_old[i], nullptr);
    g_wakeFd = -1;
    if (_watcher.joinable()) {
        const char byte = kStop;
        // The watcher drains the pipe, so a full one takes the byte soon.
        while (::write(_pipe[1], &byte, 1) < 0 && (errno == EINTR || errno == EAGAIN)) {
        }
        _watcher.join();
    }
    for (int fd : _pipe)
        if (fd >= 0) ::close(fd);
}

void QuitSignals::watch() {
    char byte = 0;
    while (true) {
        const ssize_t got = ::read(_pipe[0], &byte, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0 || byte == kStop) return;
        _wake();
    }
}

bool QuitSignals::raised() { return g_quitSignalled != 0; }

// Several signals before one call count as a single request.
bool QuitSignals::take() {
    if (!g_quitSignalled) return false;
    g_quitSignalled = 0;
    return true;
}

} // namespace platform::sdl
