#pragma once
// A left-button mouse event put on SDL's own queue at window point (x, y) (y down), as the
// window system would deliver it: a motion with the button held, or a press or release.
// For tests and benchmarks that drive the real back-end. Any thread (SDL's queue is).
#include <SDL.h>

namespace testsupport {

inline void pushSdlMouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
        event.motion.state = SDL_BUTTON_LMASK;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
    }
    SDL_PushEvent(&event);
}

} // namespace testsupport
