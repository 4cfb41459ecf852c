/*
 * Turns SDL's controller events and the left stick's position into gamepad button events. A poll
 * first drains the queue through handle, which opens and closes pads and notes the d-pad, then
 * reads each pad's stick and lets updateDirections compare what is held with what was last
 * reported. D-pad and stick share one Held record per direction, so using both gives one press,
 * and the release comes once both have let go.
 */
#include "platform/backend/sdl/SdlGamepads.h"

#include "platform/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <limits>
#include <string>

namespace platform::sdl {
namespace {

// In the order of the Direction enum: an index here is also the index into Pad::held.
constexpr GamepadButton kDirectionButtons[] = {GamepadButton::DpadUp, GamepadButton::DpadDown,
                                               GamepadButton::DpadLeft, GamepadButton::DpadRight};

PlatformEvent buttonEvent(GamepadButton button, bool pressed, bool repeat) {
    PlatformEvent e;
    e.kind = PlatformEvent::Kind::Gamepad;
    e.button = button;
    e.pressed = pressed;
    e.repeat = repeat;
    return e;
}

GamepadButton buttonFor(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
    default: return GamepadButton::Other;
    }
}

// A stick axis past the press threshold points; one that pointed keeps pointing until it
// comes back inside the release threshold.
bool pointing(bool was, int value) {
    // With the thresholds of 16000 and 11000, a stick at 12000 does not start to point, but one
    // that already points keeps pointing until it falls below 11000.
    return was ? value >= SdlGamepads::kStickRelease : value >= SdlGamepads::kStickPress;
}

} // namespace

SdlGamepads::SdlGamepads() {
    // Controllers only make events while the window has focus, as with the keyboard.
    _started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!_started) logLine(std::string("gamepads: not available: ") + SDL_GetError());
}

SdlGamepads::~SdlGamepads() {
    // Controllers are closed while the subsystem still runs; quitting it first would leave their
    // handles dangling.
    for (Pad& pad : _pads) SDL_GameControllerClose(pad.controller);
    _pads.clear();
    if (_started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGamepads::poll(double now, std::vector<PlatformEvent>& out) {
    if (!_started) return;
    // Kept for handle, which needs the time to set a d-pad press's first repeat.
    _now = now;
    SDL_PumpEvents();
    SDL_Event events[32];
    int count = 0;
    // Takes batches of up to 32 until none is left. Events outside this type range, such as keys
    // and window changes, stay queued for whoever reads those.
    while ((count = SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_JOYAXISMOTION, SDL_FINGERDOWN - 1)) > 0)
        for (int i = 0; i < count; ++i) handle(events[i], out);
    // After the queue is empty, so a pad opened in this poll has its stick read at once and a
    // d-pad release noted above is reported now.
    for (Pad& pad : _pads) {
        readStick(pad);
        updateDirections(pad, now, out);
    }
}

void SdlGamepads::handle(const SDL_Event& event, std::vector<PlatformEvent>& out) {
    switch (event.type) {
    // SDL gives a device index when a controller is added but an instance id when one is removed,
    // hence the different parameters of open and close.
    case SDL_CONTROLLERDEVICEADDED: open(event.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: close(event.cdevice.which, out); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        Pad* pad = find(event.cbutton.which);
        if (!pad) break;
        const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
        const GamepadButton button = buttonFor(event.cbutton.button);
        const auto* direction = std::find(std::begin(kDirectionButtons), std::end(kDirectionButtons), button);
        if (direction != std::end(kDirectionButtons)) {
            // A d-pad tap shorter than a frame still moves once.
            Held& held = pad->held[static_cast<std::size_t>(direction - std::begin(kDirectionButtons))];
            held.dpad = down;
            // A direction the stick already holds is down, so the d-pad adds no second press. A
            // d-pad release is not reported here, since the stick may still hold the direction;
            // updateDirections decides.
            if (down && !held.down) {
                held.down = true;
                held.nextRepeat = _now + kRepeatDelay;
                out.push_back(buttonEvent(button, true, false));
            }
        } else if (button != GamepadButton::Other) {
            out.push_back(buttonEvent(button, down, false));
        }
        break;
    }
    default: break; // joystick-level events and axes: the stick is read as a state
    }
}

void SdlGamepads::open(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        logLine(std::string("gamepads: could not open a controller: ") + SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (find(id)) { // already open: SDL reports controllers present at start-up once more
        // SDL counts opens of the same controller, so this gives back the extra one and the pad in
        // _pads stays open.
        SDL_GameControllerClose(controller);
        return;
    }
    const char* name = SDL_GameControllerName(controller);
    logInfo(std::string("gamepads: connected ") + (name ? name : "a controller"));
    _pads.push_back({controller, id, {}});
}

void SdlGamepads::close(SDL_JoystickID id, std::vector<PlatformEvent>& out) {
    Pad* pad = find(id);
    if (!pad) return;
    // Releases go out before the record is erased; without them the game would go on seeing the
    // directions as held.
    for (std::size_t d = 0; d < kDirections; ++d)
        if (pad->held[d].down) out.push_back(buttonEvent(kDirectionButtons[d], false, false));
    SDL_GameControllerClose(pad->controller);
    logInfo("gamepads: a controller was disconnected");
    // Later pads move down a place, so pointers from find do not outlive this.
    _pads.erase(_pads.begin() + (pad - _pads.data()));
}

void SdlGamepads::readStick(Pad& pad) {
    const int x = SDL_GameControllerGetAxis(pad.controller, SDL_CONTROLLER_AXIS_LEFTX);
    const int y = SDL_GameControllerGetAxis(pad.controller, SDL_CONTROLLER_AXIS_LEFTY);
    // Only the stronger axis points, so a diagonal push moves one way, not two.
    const bool horizontal = std::abs(x) >= std::abs(y);
    // SDL's y grows downwards, so up is -y. A push of x 20000, y -18000 points right alone; when
    // the other axis becomes the stronger, the old direction ends at once, whatever its release
    // threshold.
    pad.held[Left].stick = horizontal && pointing(pad.held[Left].stick, -x);
    pad.held[Right].stick = horizontal && pointing(pad.held[Right].stick, x);
    pad.held[Up].stick = !horizontal && pointing(pad.held[Up].stick, -y);
    pad.held[Down].stick = !horizontal && pointing(pad.held[Down].stick, y);
}

void SdlGamepads::updateDirections(Pad& pad, double now, std::vector<PlatformEvent>& out) {
    for (std::size_t d = 0; d < kDirections; ++d) {
        Held& held = pad.held[d];
        const bool on = held.dpad || held.stick;
        if (on && !held.down) {
            held.down = true;
            held.nextRepeat = now + kRepeatDelay;
            out.push_back(buttonEvent(kDirectionButtons[d], true, false));
        } else if (!on && held.down) {
            held.down = false;
            out.push_back(buttonEvent(kDirectionButtons[d], false, false));
        } else if (on && now >= held.nextRepeat) {
            // A late frame repeats once, not once for every interval it missed.
            held.nextRepeat += kRepeatInterval;
            // Due at 1.35 and polled at 1.36, the next repeat is at 1.46, which keeps the rhythm.
            // Polled at 1.60, 1.46 is already past, so it becomes 1.71.
            if (held.nextRepeat <= now) held.nextRepeat = now + kRepeatInterval;
            out.push_back(buttonEvent(kDirectionButtons[d], true, true));
        }
    }
}

double SdlGamepads::nextRepeatAt() const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const Pad& pad : _pads)
        for (const Held& held : pad.held)
            if (held.down) soonest = std::min(soonest, held.nextRepeat);
    return soonest;
}

SdlGamepads::Pad* SdlGamepads::find(SDL_JoystickID id) {
    for (Pad& pad : _pads)
        if (pad.id == id) return &pad;
    return nullptr;
}

} // namespace platform::sdl
