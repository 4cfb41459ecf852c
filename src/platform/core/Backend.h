#pragma once
// Backend: what the engine needs from the machine it runs on: a monotonic clock, platform
// events (focus, pause, quit, pointer, keys, gamepads, resize), the screen size, frame pacing, and
// the drawing and audio devices. SDL2 and headless implement it. Owned by whoever builds
// the engine, outlives it; main thread only.
#include "platform/core/Application.h"
#include "platform/core/Input.h"
#include "platform/core/Math.h"

#include <vector>

namespace platform {

namespace drawing {
class Renderer;
} // namespace drawing
namespace audio {
class AudioDevice;
} // namespace audio

struct PlatformEvent {
    // PointerHover: the mouse moved with no button held. Navigate: an action injected as it
    // stands (tests, or a device that speaks in actions).
    enum class Kind { Focus, Pause, Quit, Pointer, PointerHover, Key, Gamepad, Navigate, Resize };
    Kind kind = Kind::Quit;
    bool flag = false; // Focus: has focus; Pause: paused
    PointerInput pointer;
    Key key = Key::Other;
    KeyMods mods;
    GamepadButton button = GamepadButton::Other;
    NavAction action = NavAction::Confirm;
    bool pressed = true; // Key, Gamepad, Navigate: down (false: up)
    bool repeat = false; // Key, Gamepad, Navigate: a held key or direction repeating
};

// A source of platform events besides the back-end's own window, such as the gamepads.
// `now` is the back-end's clock, for the repeats of held directions. Main thread only.
class EventSource {
public:
    virtual ~EventSource() = default;
    virtual void poll(double now, std::vector<PlatformEvent>& out) = 0;
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual double nowSeconds() = 0;
    virtual void pollEvents(std::vector<PlatformEvent>& out) = 0;
    virtual Vec2 screenSizePixels() const = 0;
    // Sleeps until the deadline (in nowSeconds' clock; infinity waits for input alone).
    // With `wakeOnEvent`, returns as soon as there is something for the next frame (an
    // event, a redraw the window system asked for, a wake()); without, input waits in the
    // queue until the deadline, so the frame rate does not follow the input's rate.
    virtual void waitUntil(double deadlineSeconds, bool wakeOnEvent) = 0;
    // Any thread: ends a waitUntil that wakes on events (work was posted for the loop).
    virtual void wake() {}
    virtual RuntimePlatform platform() const = 0;
    virtual NetworkReachability reachability() const = 0;
    virtual drawing::Renderer* renderer() { return nullptr; }
    virtual audio::AudioDevice* audio() { return nullptr; }
    // The game has begun to close: what it no longer needs may begin to go now (the sound
    // device), alongside the last saves, so the close does not wait for it at the end.
    virtual void closing() {}
};

} // namespace platform
