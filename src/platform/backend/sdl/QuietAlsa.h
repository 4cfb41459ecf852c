#pragma once
// ALSA's library prints its own errors on stderr: eight lines of them when SDL probes a
// machine with no sound card, before the game's one-line notice says as much. Before SDL
// first loads that library, quietAlsaErrors loads it too and gives it a handler that passes
// its errors to the log as routine news (on the terminal with --verbose only). The library
// then stays loaded to the end of the process, so every load of it by SDL keeps the handler.
// It does nothing when the library is missing or SDL_AUDIODRIVER names no ALSA. Main thread;
// the handler itself may run on SDL's audio threads, as the log allows.
namespace platform::sdl {

void quietAlsaErrors();

} // namespace platform::sdl
