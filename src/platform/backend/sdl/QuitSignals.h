#pragma once
// QuitSignals: while alive, SIGINT, SIGTERM and SIGHUP only raise a flag that the back-end
// turns into a quit request, so a terminal's Ctrl+C, a session's end and a terminal closed
// under the game save it like closing the window. The
// handler also wakes a thread of its own (through a pipe, the one thing a handler may do),
// which calls `wake` so that a loop resting in SDL's wait hears the signal at once instead
// of looking for it on a timer. The earlier handlers come back when it dies. One at a
// time; made on the main thread; `wake` runs on the watcher thread.
#include <array>
#include <csignal>
#include <functional>
#include <thread>

namespace platform::sdl {

class QuitSignals {
public:
    explicit QuitSignals(std::function<void()> wake = {});
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // Whether a signal came since the last call.
    static bool take();
    // Whether one came and has not been taken yet.
    static bool raised();

private:
    void watch();

    std::function<void()> _wake;
    int _pipe[2] = {-1, -1};
    std::thread _watcher;
    std::array<struct sigaction, 3> _old{}; // of kQuitSignals, in order
};

} // namespace platform::sdl
