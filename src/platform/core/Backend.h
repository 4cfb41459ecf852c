#pragma once
// Backend: what the engine needs from the machine it runs on: a monotonic clock, platform
// events (focus, pause, quit, pointer, keys, resize), the screen size, frame pacing, and
// the drawing and audio devices. SDL2 and headless implement it. Owned by whoever builds
// the engine, outlives it; main thread only.
#include "platform/core/Application.h"
#include "platform/core/Input.h"
#include "platform/core/Math.h"

#include <vector>

namespace platform {

namespace media {
class Renderer;
class AudioDevice;
} // namespace media

struct PlatformEvent {
    enum class Kind { Focus, Pause, Quit, Pointer, Key, Resize };
    Kind kind = Kind::Quit;
    bool flag = false; // Focus: has focus; Pause: paused
    PointerInput pointer;
    Key key = Key::Other;
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual double nowSeconds() = 0;
    virtual void pollEvents(std::vector<PlatformEvent>& out) = 0;
    virtual Vec2 screenSizePixels() const = 0;
    // Sleeps until the deadline (in nowSeconds' clock) or until an event arrives.
    virtual void waitUntil(double deadlineSeconds) = 0;
    virtual RuntimePlatform platform() const = 0;
    virtual NetworkReachability reachability() const = 0;
    virtual media::Renderer* renderer() { return nullptr; }
    virtual media::AudioDevice* audio() { return nullptr; }
};

} // namespace platform
