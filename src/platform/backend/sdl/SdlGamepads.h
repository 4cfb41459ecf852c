#pragma once
// SdlGamepads: every game controller that SDL's controller database knows, connected
// before the game started or while it runs, as gamepad button events. The d-pad and the
// left stick (past a dead zone, with some hysteresis so a stick resting near the edge does
// not flicker) give the four directions, which repeat while held like a keyboard's keys;
// A, B, Start and the shoulders are single presses. A controller unplugged mid-game is
// closed and its held directions are released; the game goes on. It takes only the
// joystick and controller events out of SDL's queue, so it can serve a back-end with a
// window or run alone (tests, on the dummy driver). Owned by its back-end; main thread.
#include "platform/core/Backend.h"

#include <SDL_gamecontroller.h>

union SDL_Event;

#include <array>
#include <vector>

namespace platform::sdl {

class SdlGamepads final : public EventSource {
public:
    static constexpr double kRepeatDelay = 0.35;    // seconds held before the first repeat
    static constexpr double kRepeatInterval = 0.11; // seconds between repeats
    static constexpr int kStickPress = 16000;       // of 32767: past this the stick points
    static constexpr int kStickRelease = 11000;     // back inside this it lets go

    SdlGamepads();
    ~SdlGamepads() override;
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    void poll(double now, std::vector<PlatformEvent>& out) override;
    std::size_t connected() const { return _pads.size(); }
    // When a held direction next repeats (in poll's clock); infinity when none is held. A
    // resting frame loop wakes for it.
    double nextRepeatAt() const;

private:
    enum Direction { Up, Down, Left, Right, kDirections };
    struct Held {
        bool dpad = false;
        bool stick = false;
        bool down = false; // what the game was last told
        double nextRepeat = 0;
    };
    struct Pad {
        SDL_GameController* controller = nullptr;
        SDL_JoystickID id = -1;
        std::array<Held, kDirections> held{};
    };

    void handle(const SDL_Event& event, std::vector<PlatformEvent>& out);
    void open(int deviceIndex);
    void close(SDL_JoystickID id, std::vector<PlatformEvent>& out);
    void readStick(Pad& pad);
    void updateDirections(Pad& pad, double now, std::vector<PlatformEvent>& out);
    Pad* find(SDL_JoystickID id);

    bool _started = false;
    double _now = 0;
    std::vector<Pad> _pads;
};

} // namespace platform::sdl
