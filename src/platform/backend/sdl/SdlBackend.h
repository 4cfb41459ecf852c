#pragma once
// SdlBackend: the desktop back-end on SDL2: a window resizable down to 320 x 480 points whose
// renderer's output size (HiDPI pixels) is the screen size; F11 and Alt+Enter toggle it
// between desktop full screen and a window, and its placement can be read for the next
// run and restored on the displays there are then. The first window, and a remembered one,
// lie with their title bar wholly in a display's usable area (WindowPlacement): placed
// with an assumed frame, then again once the window manager tells the real one. Mouse and touch as pointer input in
// screen pixels (origin bottom-left, y up), mouse movement without a button as hover,
// keys with their repeats and modifiers (Escape and the back key as Key::Escape), game
// controllers as gamepad buttons (SdlGamepads), focus and minimise as focus and pause
// events, closing the window, SIGINT, SIGTERM and SIGHUP as quit. The renderer is RendererChoice's;
// the window is made once, with the flags that renderer needs. A frame's wait is a plain
// sleep; a rest blocks in SDL until an event, a wake() or the deadline (the dummy driver
// cannot block on events: it looks every few milliseconds). Works with the x11, wayland
// and dummy video drivers. Owned by whoever builds the engine and outlives it; main thread,
// but for wake().
#include "platform/backend/WindowPlacement.h"
#include "platform/backend/sdl/FontFiles.h"
#include "platform/backend/sdl/KeyRepeatPairs.h"
#include "platform/backend/sdl/QuitSignals.h"
#include "platform/backend/sdl/RendererChoice.h"
#include "platform/backend/sdl/SdlGamepads.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/core/Backend.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace platform::sdl {

struct SdlWindowOptions {
    std::string title = "Vornel";
    int width = 540;  // window points
    int height = 960;
    // Where the window was last left; none: width x height, or as large as fits, centred.
    // Fitted onto the displays there are now.
    std::optional<WindowPlacement> placement;
    std::filesystem::path assetDir; // empty: see SdlRenderer
    FontFileFinder findFontFile = findGameFontFile;
    // The window's icon in task bars and switchers, an SVG under the asset folder; also
    // when the game runs from a build and no desktop entry names its icon.
    std::string iconPicture = "app/vornel.svg";
};

class SdlBackend final : public Backend {
public:
    explicit SdlBackend(SdlWindowOptions options = {});
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // False when SDL, the window or its renderer could not be made (logged); the back-end
    // then reports no screen and draws nothing.
    bool isOpen() const { return _renderer != nullptr; }

    double nowSeconds() override;
    void pollEvents(std::vector<PlatformEvent>& out) override;
    Vec2 screenSizePixels() const override { return _screen; }
    void waitUntil(double deadlineSeconds, bool wakeOnEvent) override;
    void wake() override;
    RuntimePlatform platform() const override { return RuntimePlatform::LinuxDesktop; }
    NetworkReachability reachability() const override;
    drawing::Renderer* renderer() override { return _drawer.get(); }
    // SDL's software renderer draws the window (RendererChoice chose it, or no other came).
    bool drawsInSoftware() const;
    audio::AudioDevice* audio() override { return _audio; }
    // The sound device begins to close (on its own thread) as the close begins.
    void closing() override;
    // What the first frame does not need, opened after it: the gamepads (SDL's controller
    // subsystem, which looks through the machine's devices) and the window's icon. Once;
    // until then no pad input arrives.
    void finishOpening();

    SdlRenderer* sdlRenderer() { return _drawer.get(); }
    // The window as the player left it, for the next run: its last normal rect and state.
    WindowPlacement placement() const;
    bool isFullScreen() const;
    void setFullScreen(bool on);
    static constexpr int kMinimumWidth = 320, kMinimumHeight = 480; // window points
    void setAudio(audio::AudioDevice* audio) { _audio = audio; }
    // Brings the window to the front, restored if it was minimised (a second start asked).
    void showWindow();

private:
    bool open(const SdlWindowOptions& options);
    bool openWindow(const SdlWindowOptions& options, std::uint32_t rendererFlags);
    bool openWindowAndRenderer(const SdlWindowOptions& options, RendererKind kind);
    bool hasMorePixelsThanPoints() const;
    // Where the window goes with `frame` around it: the remembered rect fitted onto the
    // displays there are, or the default size as large as fits.
    WindowRect placedRect(const WindowFrame& frame) const;
    // Once the window manager has told its frame: the window placed again with it.
    void fitToFrame();
    void rememberNormalRect();
    // F11 and Alt+Enter: handled here, not seen by the game.
    bool takeFullScreenToggle(const SDL_Event& event);
    void translate(const SDL_Event& event, std::vector<PlatformEvent>& out);
    void translateWindow(const SDL_Event& event, std::vector<PlatformEvent>& out);
    void pushPause(bool paused, std::vector<PlatformEvent>& out);
    void translateFinger(const SDL_Event& event, std::vector<PlatformEvent>& out);
    void rest(double deadlineSeconds);
    void takeDuringRest(SDL_Event& event);
    bool hasWorkForFrame(std::uint64_t changesBefore) const;
    void refreshScreenSize();
    Vec2 windowToScreen(int x, int y) const;
    int fingerIndex(std::int64_t fingerId, bool claim);
    // Focus lost or minimised: no button or finger counts as held any more.
    void forgetHeldPointers();

    bool _videoStarted = false;
    std::string _videoDriver;
    int _defaultWidth = 0, _defaultHeight = 0;
    std::optional<WindowRect> _remembered;
    bool _fitToFramePending = false;
    bool _pollingWait = false; // the video driver cannot wait for events (dummy)
    std::atomic<std::uint32_t> _wakeEventType{0};
    std::atomic<bool> _wakePosted{false};
    bool _woken = false;
    std::vector<PlatformEvent> _pending; // taken from SDL during a rest
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlRenderer> _drawer;
    std::unique_ptr<QuitSignals> _signals;
    std::unique_ptr<SdlGamepads> _gamepads;
    std::filesystem::path _iconPicture;
    bool _closing = false;
    audio::AudioDevice* _audio = nullptr;
    Vec2 _screen;
    Vec2 _windowPoints;
    WindowRect _normalRect;
    // Full screen entered from a maximised window: window managers take the maximised state
    // away while the window is full screen, and leaving it must bring that state back.
    bool _maximizedUnderFullScreen = false;
    // Left full screen on Wayland: the window is maximised once the compositor has resized it.
    bool _maximizeWhenOutOfFullScreen = false;
    std::uint64_t _clockStart = 0;
    double _clockFrequency = 1;
    bool _mouseDown = false;
    KeyRepeatPairs _repeatPairs;
    std::vector<std::optional<std::int64_t>> _fingers; // slot index + 1 is the pointer id
};

} // namespace platform::sdl
