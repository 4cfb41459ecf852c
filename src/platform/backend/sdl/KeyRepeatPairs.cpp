/*
 * Recognises a key repeat that arrives as a release and a press: takeRelease peeks at the next
 * queued key-down, leaving it there, and notes its key for isRepeat.
 */
#include "platform/backend/sdl/KeyRepeatPairs.h"

#include <SDL.h>

namespace platform::sdl {

bool KeyRepeatPairs::takeRelease(const SDL_KeyboardEvent& up) {
    SDL_Event next;
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN) != 1) return false;
    // Unsigned timestamps make a press stamped before the release differ hugely, so it does not
    // pair.
    if (next.key.keysym.sym != up.keysym.sym || next.key.timestamp - up.timestamp > kPairMilliseconds) return false;
    _pairedPress = up.keysym.sym;
    return true;
}

bool KeyRepeatPairs::isRepeat(const SDL_KeyboardEvent& down) {
    const bool paired = _pairedPress != 0 && down.keysym.sym == _pairedPress;
    // The note serves one press, whether or not it matched.
    _pairedPress = 0;
    return paired || down.repeat != 0;
}

} // namespace platform::sdl
