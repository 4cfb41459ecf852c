#include "platform/backend/sdl/QuitSignals.h"

namespace platform::sdl {
namespace {
volatile std::sig_atomic_t g_quitSignalled = 0;

extern "C" void onQuitSignal(int) { g_quitSignalled = 1; }
} // namespace

QuitSignals::QuitSignals() {
    struct sigaction action{};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &_oldInt);
    sigaction(SIGTERM, &action, &_oldTerm);
}

QuitSignals::~QuitSignals() {
    sigaction(SIGINT, &_oldInt, nullptr);
    sigaction(SIGTERM, &_oldTerm, nullptr);
}

bool QuitSignals::raised() { return g_quitSignalled != 0; }

bool QuitSignals::take() {
    if (!g_quitSignalled) return false;
    g_quitSignalled = 0;
    return true;
}

} // namespace platform::sdl
