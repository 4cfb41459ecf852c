#pragma once
// KeyRepeatPairs: some input methods (IBus through XIM, a common desktop set-up) hand a
// held key's repeats on as a release and a press at the same moment, neither marked as a
// repeat, so a held Enter would look like Enter pressed 30 times a second. A release that
// SDL's queue already follows, within a few milliseconds, by a press of the same key is
// such a pair: the release is dropped and the press counts as a repeat. No hand lets go
// of a key and presses it again that fast. Owned by SdlBackend; main thread only.
#include <cstdint>

struct SDL_KeyboardEvent;

namespace platform::sdl {

class KeyRepeatPairs {
public:
    static constexpr std::uint32_t kPairMilliseconds = 5;

    // True when `up` is the first half of a repeat pair, to be dropped.
    bool takeRelease(const SDL_KeyboardEvent& up);
    // Whether the press is a repeat: marked so by SDL, or the second half of a pair.
    bool isRepeat(const SDL_KeyboardEvent& down);

private:
    std::int32_t _pairedPress = 0; // the key of the press that completes a pair; 0: none
};

} // namespace platform::sdl
