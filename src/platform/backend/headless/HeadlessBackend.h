#pragma once
// HeadlessBackend: no window and no audio device; a clock that only moves when the test
// says so. Tests queue platform events (pointer, keys, gamepad buttons, navigation actions,
// focus, pause, quit) and step frames; added event sources (a gamepad driver) are polled
// after the queue with the manual clock. Waiting for the next frame jumps the clock to the
// deadline (a wait for input alone leaves it). Owned by the test; main thread.
#include "platform/core/Backend.h"

#include <vector>

namespace platform {

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(Vec2 screenPixels = {720, 1280}) : _screen(screenPixels) {}

    double nowSeconds() override { return _now; }
    void pollEvents(std::vector<PlatformEvent>& out) override;
    Vec2 screenSizePixels() const override { return _screen; }
    void waitUntil(double deadlineSeconds, bool wakeOnEvent) override;
    RuntimePlatform platform() const override { return _platform; }
    NetworkReachability reachability() const override { return _reachability; }
    audio::AudioDevice* audio() override { return _audio; }

    // Back to a back-end just made: the default screen size, the clock at zero, nothing
    // queued, the default platform and network, no audio device and no event sources. The
    // queue's buffer is kept, so a harness that runs game after game on one back-end
    // leaves no allocation of one game for the next to free.
    void restart();
    void advance(double seconds) { _now += seconds; }
    void setScreenSize(Vec2 pixels) { _screen = pixels; }
    void setPlatform(RuntimePlatform p) { _platform = p; }
    void setReachability(NetworkReachability r) { _reachability = r; }
    void setAudio(audio::AudioDevice* audio) { _audio = audio; }

    void queue(const PlatformEvent& event) { _queued.push_back(event); }
    void pointer(PointerPhase phase, Vec2 screenPixels, int pointerId = 0);
    // A press and its release in one frame; keyDown and keyUp split them.
    void key(Key key, KeyMods mods = {});
    void keyDown(Key key, KeyMods mods = {}, bool repeat = false);
    void keyUp(Key key, KeyMods mods = {});
    void gamepad(GamepadButton button); // pressed and released
    void navigate(NavAction action);    // pressed and released
    void pointerHover(Vec2 screenPixels);
    // The mouse's wheel turned `notches` (y > 0 away from the player) with the mouse there.
    void wheel(Vec2 screenPixels, Vec2 notches);
    // Polled after the queued events; must outlive this back-end or be removed.
    void addSource(EventSource& source) { _sources.push_back(&source); }
    void removeSource(EventSource& source) { std::erase(_sources, &source); }
    void focus(bool hasFocus);
    void pause(bool paused);
    void quit();

private:
    double _now = 0;
    Vec2 _screen;
    RuntimePlatform _platform = RuntimePlatform::Headless;
    NetworkReachability _reachability = NetworkReachability::ViaLocalAreaNetwork;
    audio::AudioDevice* _audio = nullptr;
    std::vector<PlatformEvent> _queued;
    std::vector<EventSource*> _sources;
};

} // namespace platform
