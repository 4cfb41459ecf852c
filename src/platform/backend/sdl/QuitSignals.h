#pragma once
// QuitSignals: while alive, SIGINT and SIGTERM only raise a flag that the back-end turns
// into a quit request, so a terminal's Ctrl+C saves the game like closing the window. The
// earlier handlers come back when it dies. One at a time; made on the main thread.
#include <csignal>

namespace platform::sdl {

class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // Whether a signal came since the last call.
    static bool take();
    // Whether one came and has not been taken yet.
    static bool raised();

private:
    struct sigaction _oldInt{};
    struct sigaction _oldTerm{};
};

} // namespace platform::sdl
