#pragma once
// Runs `body` in a forked child and kills it with SIGKILL after `delay`, counted from the
// moment the child reports (one byte on the descriptor it is given) that it is under way.
// The child dies with the test process too. The parent gets whether the child reported and
// its wait status.
#include <chrono>
#include <thread>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

struct KilledChild {
    bool reported = false;
    int status = 0;
    bool diedOfSigkill() const { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }
};

template <class Body>
KilledChild killAtRandomMoment(Body&& body, std::chrono::microseconds delay, int reportTimeoutMs = 30000) {
    KilledChild result;
    int fds[2];
    if (::pipe(fds) != 0) return result;
    const pid_t child = ::fork();
    if (child < 0) return result;
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::close(fds[0]);
        body(fds[1]);
        ::_exit(5); // the body runs until it is killed
    }
    ::close(fds[1]);
    pollfd watch{fds[0], POLLIN, 0};
    char byte = 0;
    result.reported = ::poll(&watch, 1, reportTimeoutMs) == 1 && ::read(fds[0], &byte, 1) == 1;
    ::close(fds[0]);
    if (result.reported) std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    ::waitpid(child, &result.status, 0);
    return result;
}

} // namespace testsupport
