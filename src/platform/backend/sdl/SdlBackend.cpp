#include "platform/backend/sdl/SdlBackend.h"

#include "platform/backend/sdl/InterfaceReachability.h"
#include "platform/backend/sdl/PicturePrefetch.h"
#include "platform/backend/sdl/SdlKeys.h"
#include "platform/backend/sdl/ShowWindowRequests.h"
#include "platform/backend/sdl/RendererChoice.h"
#include "platform/backend/sdl/SdlVideo.h"
#include "platform/core/Changes.h"
#include "platform/core/FileText.h"
#include "platform/core/Log.h"
#include "platform/audio/AudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string_view>
#include <thread>
#include <utility>

namespace platform::sdl {
namespace {

constexpr double kPollingRestSeconds = 0.01;
// What a window manager's title bar is taken to be until it says (X11 says once the window
// is shown; Wayland never does): most are 24 to 37 points high.
constexpr WindowFrame kAssumedFrame{40, 0, 0, 0};
// Wayland tells neither: its usable bounds are the whole output, panels included, and the
// compositor places the window where it likes. Room is left there for a panel as tall as the
// usual desktops' (Plasma's 44 points; GNOME's and weston's 32) besides the title bar, so
// the window, title bar and all, fits whole in the room the panel leaves.
constexpr int kAssumedPanel = 44;

WindowFrame assumedFrame(std::string_view videoDriver) {
    if (drawsNowhere(videoDriver)) return {};
    if (hidesPanelsAndFrame(videoDriver)) return {kAssumedFrame.top + kAssumedPanel, 0, 0, 0};
    return kAssumedFrame;
}
// Keeps SDL's wait in the range of its milliseconds; a quit signal ends the wait itself.
constexpr double kLongestBlockSeconds = 60.0;

PlatformEvent focusEvent(bool hasFocus) {
    PlatformEvent e;
    e.kind = PlatformEvent::Kind::Focus;
    e.flag = hasFocus;
    return e;
}

PlatformEvent pauseEvent(bool paused) {
    PlatformEvent e;
    e.kind = PlatformEvent::Kind::Pause;
    e.flag = paused;
    return e;
}

PlatformEvent simpleEvent(PlatformEvent::Kind kind) {
    PlatformEvent e;
    e.kind = kind;
    return e;
}

PlatformEvent pointerEvent(PointerPhase phase, int pointerId, Vec2 screen) {
    PlatformEvent e;
    e.kind = PlatformEvent::Kind::Pointer;
    e.pointer = {phase, pointerId, screen, {}};
    return e;
}

} // namespace

SdlBackend::SdlBackend(SdlWindowOptions options) {
    _clockFrequency = static_cast<double>(SDL_GetPerformanceFrequency());
    _clockStart = SDL_GetPerformanceCounter();
    if (!open(options)) logLine(std::string("window: could not open: ") + SDL_GetError());
    refreshScreenSize();
}

SdlBackend::~SdlBackend() {
    _wakeEventType = 0;
    _drawer.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    _signals.reset();
    _gamepads.reset();
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

namespace {

constexpr int kWindowIconSide = 64;

void setWindowIcon(SDL_Window* window, const std::filesystem::path& picture) {
    const std::optional<std::string> source = readFileText(picture);
    SDL_Surface* icon = !source || source->empty() ? nullptr : rasterizeSvg(*source, kWindowIconSide, kWindowIconSide);
    if (!icon) {
        logLine("window: no icon at " + picture.string());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

} // namespace

bool SdlBackend::open(const SdlWindowOptions& options) {
    // Our own handlers turn the signals into a quit that saves; SDL's would do the same
    // only while events are being pumped.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    // A touch is delivered as a finger; SDL's mouse copy of it would arrive twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    _videoStarted = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    _videoDriver = driver ? driver : "";
    _pollingWait = _videoDriver == "dummy";
    _defaultWidth = options.width;
    _defaultHeight = options.height;
    if (options.placement) _remembered = options.placement->rect;
    const Uint32 wakeType = SDL_RegisterEvents(1);
    if (wakeType != static_cast<Uint32>(-1)) _wakeEventType = wakeType;
    _signals = std::make_unique<QuitSignals>([this] { wake(); });
    if (!openWindowAndRenderer(options, chooseRenderer())) return false;
    // After the renderer: making one may make the window anew, which forgets its size hints.
    SDL_SetWindowMinimumSize(_window, kMinimumWidth, kMinimumHeight);
    if (options.placement && options.placement->maximized && !options.placement->fullScreen &&
        hidesPanelsAndFrame(_videoDriver))
        SDL_MaximizeWindow(_window);
    _drawer = std::make_unique<SdlRenderer>(_renderer, options.assetDir, options.findFontFile);
    _iconPicture = _drawer->assetDir() / options.iconPicture;
    // A window manager that is quick has framed the window by now.
    SDL_PumpEvents();
    fitToFrame();
    return true;
}

void SdlBackend::finishOpening() {
    if (_gamepads || !_videoStarted) return;
    _gamepads = std::make_unique<SdlGamepads>();
    if (_window) setWindowIcon(_window, _iconPicture);
}

void SdlBackend::closing() {
    // Never opened again: a window shown on the way out brings no sound back.
    _closing = true;
    if (_audio) _audio->setPaused(true);
}

bool SdlBackend::openWindowAndRenderer(const SdlWindowOptions& options, RendererKind kind) {
    // Made with the flags its renderer needs, the window is not made again (and mapped
    // again) when the renderer comes.
    if (kind == RendererKind::Accelerated) {
        if (openWindow(options, SDL_WINDOW_OPENGL)) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
        if (!_renderer) logLine(std::string("window: no accelerated renderer (") + SDL_GetError() + "), drawing in software");
    }
    // Where the window system shows the software renderer's window surface directly (X11),
    // it does, not through a texture of an OpenGL renderer made for the purpose. Wayland
    // has no such surface: SDL shows it through OpenGL, so the window is made for that.
    const bool ownSurface = hasOwnWindowSurface(_videoDriver);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, ownSurface ? "0" : "1");
    if (!_window && !openWindow(options, ownSurface ? 0 : SDL_WINDOW_OPENGL)) return false;
    if (!_renderer && !ownSurface && hasMorePixelsThanPoints()) {
        // That surface has one pixel per point, stretched over a HiDPI window's pixels and
        // so blurred: OpenGL draws such a window at its full pixels instead.
        _renderer = SDL_CreateRenderer(_window, -1, 0);
        if (_renderer) logInfo("window: HiDPI, drawn with OpenGL at its full pixels");
    }
    if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    return _renderer != nullptr;
}

bool SdlBackend::drawsInSoftware() const {
    SDL_RendererInfo info{};
    return _renderer && SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

namespace {

std::vector<WindowRect> usableDisplayBounds() {
    std::vector<WindowRect> displays;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) displays.push_back({r.x, r.y, r.w, r.h});
    }
    return displays;
}

} // namespace

bool SdlBackend::hasMorePixelsThanPoints() const {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(_window, &w, &h);
    SDL_GetWindowSizeInPixels(_window, &pw, &ph);
    return pw > w || ph > h;
}

WindowRect SdlBackend::placedRect(const WindowFrame& frame) const {
    const WindowMinimum minimum{kMinimumWidth, kMinimumHeight};
    if (_remembered) return fitOnDisplays(*_remembered, usableDisplayBounds(), frame, minimum);
    SDL_Rect usable{};
    // A driver that draws nowhere has no real display to fit: tests see the default size.
    if (drawsNowhere(_videoDriver) || SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _defaultWidth, _defaultHeight};
    return firstWindowRect({usable.x, usable.y, usable.w, usable.h}, _defaultWidth, _defaultHeight, frame, minimum);
}

bool SdlBackend::openWindow(const SdlWindowOptions& options, std::uint32_t rendererFlags) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | rendererFlags;
    if (options.placement) {
        // On Wayland a window made maximised is shown at its normal size under the
        // compositor's maximised state, which ends the connection: it is maximised once shown.
        if (options.placement->maximized && !hidesPanelsAndFrame(_videoDriver)) flags |= SDL_WINDOW_MAXIMIZED;
        if (options.placement->fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    const WindowRect rect = placedRect(assumedFrame(_videoDriver));
    _window = SDL_CreateWindow(options.title.c_str(), rect.x, rect.y, rect.width, rect.height, flags);
    if (!_window) return false;
    // Leaving full screen or a maximised window returns to this rect, so it is the one kept.
    _normalRect = rect;
    _maximizedUnderFullScreen = options.placement && options.placement->maximized && options.placement->fullScreen;
    if (!options.placement) rememberNormalRect();
    _fitToFramePending = !drawsNowhere(_videoDriver);
    return true;
}

void SdlBackend::fitToFrame() {
    if (!_fitToFramePending || !_window) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(_window, &top, &left, &bottom, &right) != 0) {
        _fitToFramePending = false; // the window system never tells (Wayland): the assumed frame stays
        return;
    }
    if (top == 0 && left == 0 && bottom == 0 && right == 0) return; // not framed yet
    _fitToFramePending = false;
    const Uint32 state = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED;
    if (SDL_GetWindowFlags(_window) & state) return;
    const WindowRect rect = placedRect({top, left, bottom, right});
    if (rect == _normalRect) return;
    SDL_SetWindowSize(_window, rect.width, rect.height);
    // SDL places the window's own area; its frame goes around it.
    SDL_SetWindowPosition(_window, rect.x + left, rect.y + top);
    _normalRect = rect;
    refreshScreenSize();
    markChanged();
}

void SdlBackend::rememberNormalRect() {
    if (!_window) return;
    const Uint32 state = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED |
                         SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN;
    if (SDL_GetWindowFlags(_window) & state) return;
    SDL_GetWindowPosition(_window, &_normalRect.x, &_normalRect.y);
    SDL_GetWindowSize(_window, &_normalRect.width, &_normalRect.height);
    // A window manager places a new window's frame where it is asked to, and the frame
    // starts above and left of what SDL reports; kept as is, the window would creep down
    // by its title bar at every start.
    int top = 0, left = 0;
    if (SDL_GetWindowBordersSize(_window, &top, &left, nullptr, nullptr) == 0) {
        _normalRect.x -= left;
        _normalRect.y -= top;
    }
}

WindowPlacement SdlBackend::placement() const {
    WindowPlacement p;
    p.rect = _normalRect;
    if (_window) {
        const Uint32 flags = SDL_GetWindowFlags(_window);
        p.fullScreen = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
        p.maximized = (flags & SDL_WINDOW_MAXIMIZED) != 0 || (p.fullScreen && _maximizedUnderFullScreen) ||
                      _maximizeWhenOutOfFullScreen;
    }
    return p;
}

bool SdlBackend::isFullScreen() const { return placement().fullScreen; }

void SdlBackend::setFullScreen(bool on) {
    if (!_window || on == isFullScreen()) return;
    rememberNormalRect();
    // Back into full screen before the window was maximised again: it is still to be.
    if (on)
        _maximizedUnderFullScreen = (SDL_GetWindowFlags(_window) & SDL_WINDOW_MAXIMIZED) != 0 ||
                                    std::exchange(_maximizeWhenOutOfFullScreen, false);
    // On Wayland the frame's library (libdecor 0.1) sizes a window for the state it leaves:
    // brought out of full screen straight into the maximised state, the window would take
    // the maximised size for its own area and put its title bar on top, which the
    // compositor answers by ending the game's connection. There a maximised window goes full
    // screen restored, and is maximised again once it is back out (translateWindow).
    const bool stepwise = hidesPanelsAndFrame(_videoDriver);
    if (on && _maximizedUnderFullScreen && stepwise) SDL_RestoreWindow(_window);
    if (SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        logLine(std::string("window: full screen could not be ") + (on ? "entered: " : "left: ") + SDL_GetError());
    if (!on && std::exchange(_maximizedUnderFullScreen, false)) {
        if (stepwise)
            _maximizeWhenOutOfFullScreen = true;
        else
            SDL_MaximizeWindow(_window);
        refreshScreenSize();
        markChanged();
        return;
    }
    // Not every video driver gives the window its old rect back; where the window manager
    // does, placing it again would shift it by the window's frame.
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    const bool restored = w == _normalRect.width && h == _normalRect.height;
    if (!on && !restored && !(SDL_GetWindowFlags(_window) & SDL_WINDOW_MAXIMIZED)) {
        SDL_SetWindowSize(_window, _normalRect.width, _normalRect.height);
        // The kept rect starts at the frame's corner; SDL places the window's own area.
        int top = 0, left = 0;
        if (SDL_GetWindowBordersSize(_window, &top, &left, nullptr, nullptr) != 0) top = left = 0;
        SDL_SetWindowPosition(_window, _normalRect.x + left, _normalRect.y + top);
    }
    refreshScreenSize();
    markChanged();
}

bool SdlBackend::takeFullScreenToggle(const SDL_Event& event) {
    const SDL_Keysym& key = event.key.keysym;
    const bool alt = (key.mod & KMOD_ALT) != 0;
    const bool toggle = key.sym == SDLK_F11 || (alt && (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER));
    if (!toggle) return false;
    if (!event.key.repeat) setFullScreen(!isFullScreen());
    return true;
}

double SdlBackend::nowSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter() - _clockStart) / _clockFrequency;
}

void SdlBackend::refreshScreenSize() {
    if (!_window || !_renderer) {
        _screen = _windowPoints = {};
        return;
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    _windowPoints = {static_cast<float>(w), static_cast<float>(h)};
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0) w = h = 0;
    _screen = {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 SdlBackend::windowToScreen(int x, int y) const {
    // Mouse positions come in window points; on HiDPI the drawing has more pixels.
    const float sx = _windowPoints.x > 0 ? _screen.x / _windowPoints.x : 1;
    const float sy = _windowPoints.y > 0 ? _screen.y / _windowPoints.y : 1;
    return {static_cast<float>(x) * sx, _screen.y - static_cast<float>(y) * sy};
}

void SdlBackend::pollEvents(std::vector<PlatformEvent>& out) {
    if (!_videoStarted) return;
    out.insert(out.end(), _pending.begin(), _pending.end());
    _pending.clear();
    _woken = false;
    // The gamepads take their own events out of SDL's queue first.
    if (_gamepads) _gamepads->poll(nowSeconds(), out);
    SDL_Event event;
    while (SDL_PollEvent(&event)) translate(event, out);
    if (QuitSignals::take()) out.push_back(simpleEvent(PlatformEvent::Kind::Quit));
}

void SdlBackend::translate(const SDL_Event& event, std::vector<PlatformEvent>& out) {
    if (event.type == showWindowEventType()) {
        showWindow();
        _woken = true; // a resting loop draws the window it shows
        return;
    }
    if (event.type == _wakeEventType && event.type != 0) {
        _wakePosted = false;
        _woken = true;
        return;
    }
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING: out.push_back(simpleEvent(PlatformEvent::Kind::Quit)); break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: pushPause(true, out); break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND: pushPause(false, out); break;
    case SDL_WINDOWEVENT: translateWindow(event, out); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool pressed = event.type == SDL_KEYDOWN;
        if (!pressed && _repeatPairs.takeRelease(event.key)) break;
        SDL_Event key = event;
        if (pressed) key.key.repeat = _repeatPairs.isRepeat(event.key) ? 1 : 0;
        if (pressed && takeFullScreenToggle(key)) break;
        PlatformEvent e = simpleEvent(PlatformEvent::Kind::Key);
        e.key = keyFor(key.key.keysym.sym);
        e.mods = modsFor(key.key.keysym.mod);
        e.pressed = pressed;
        e.repeat = key.key.repeat != 0;
        out.push_back(e);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        if (down == _mouseDown) break;
        _mouseDown = down;
        out.push_back(pointerEvent(down ? PointerPhase::Down : PointerPhase::Up, 0,
                                   windowToScreen(event.button.x, event.button.y)));
        break;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        if (_mouseDown) {
            out.push_back(pointerEvent(PointerPhase::Move, 0, windowToScreen(event.motion.x, event.motion.y)));
        } else {
            PlatformEvent e = pointerEvent(PointerPhase::Move, 0, windowToScreen(event.motion.x, event.motion.y));
            e.kind = PlatformEvent::Kind::PointerHover;
            out.push_back(e);
        }
        break;
    case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
        // Natural scrolling comes flipped; the game wants the turn as the hand made it.
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        PlatformEvent e = pointerEvent(PointerPhase::Wheel, 0, windowToScreen(event.wheel.mouseX, event.wheel.mouseY));
        e.pointer.wheel = Vec2{event.wheel.preciseX, event.wheel.preciseY} * flip;
        out.push_back(e);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: translateFinger(event, out); break;
    default: break;
    }
}

void SdlBackend::pushPause(bool paused, std::vector<PlatformEvent>& out) {
    // A phone stops a paused app's sound; a minimised game falls silent too, and then
    // costs nothing at all.
    if (_audio && !_closing) _audio->setPaused(paused);
    out.push_back(pauseEvent(paused));
}

void SdlBackend::translateWindow(const SDL_Event& event, std::vector<PlatformEvent>& out) {
    fitToFrame();
    if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && std::exchange(_maximizeWhenOutOfFullScreen, false)) {
        logInfo("window: out of full screen, maximised again");
        SDL_MaximizeWindow(_window);
    }
    switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: out.push_back(focusEvent(true)); break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        forgetHeldPointers();
        out.push_back(focusEvent(false));
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        forgetHeldPointers();
        pushPause(true, out);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
        pushPause(false, out);
        markChanged();
        break;
    case SDL_WINDOWEVENT_MOVED: rememberNormalRect(); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
        rememberNormalRect();
        refreshScreenSize();
        markChanged();
        out.push_back(simpleEvent(PlatformEvent::Kind::Resize));
        break;
    case SDL_WINDOWEVENT_EXPOSED: markChanged(); break; // the window manager lost our pixels
    case SDL_WINDOWEVENT_CLOSE: out.push_back(simpleEvent(PlatformEvent::Kind::Quit)); break;
    default: break;
    }
}

void SdlBackend::forgetHeldPointers() {
    // The engine ends the gesture; a release the window may still hear of belongs to it, and
    // the next press must start a new one.
    _mouseDown = false;
    _fingers.clear();
}

int SdlBackend::fingerIndex(std::int64_t fingerId, bool claim) {
    for (std::size_t i = 0; i < _fingers.size(); ++i)
        if (_fingers[i] == fingerId) return static_cast<int>(i);
    if (!claim) return -1;
    auto free = std::find(_fingers.begin(), _fingers.end(), std::nullopt);
    if (free == _fingers.end()) free = _fingers.insert(_fingers.end(), std::nullopt);
    *free = fingerId;
    return static_cast<int>(free - _fingers.begin());
}

void SdlBackend::translateFinger(const SDL_Event& event, std::vector<PlatformEvent>& out) {
    const bool down = event.type == SDL_FINGERDOWN, up = event.type == SDL_FINGERUP;
    const int index = fingerIndex(event.tfinger.fingerId, down);
    if (index < 0) return; // a finger that went down before the window saw it
    // Finger positions are fractions of the window, top-left origin.
    const Vec2 screen{event.tfinger.x * _screen.x, _screen.y - event.tfinger.y * _screen.y};
    const PointerPhase phase = down ? PointerPhase::Down : up ? PointerPhase::Up : PointerPhase::Move;
    out.push_back(pointerEvent(phase, 1 + index, screen));
    if (up) _fingers[static_cast<std::size_t>(index)].reset();
}

void SdlBackend::showWindow() {
    if (!_window) return;
    if (SDL_GetWindowFlags(_window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(_window);
    SDL_ShowWindow(_window);
    SDL_RaiseWindow(_window);
}

void SdlBackend::waitUntil(double deadlineSeconds, bool wakeOnEvent) {
    if (!_videoStarted) return;
    if (wakeOnEvent) {
        rest(deadlineSeconds);
        return;
    }
    // Input meanwhile waits in the queue: frames keep to their own pace.
    const double remaining = deadlineSeconds - nowSeconds();
    if (remaining > 0) std::this_thread::sleep_for(std::chrono::duration<double>(remaining));
}

bool SdlBackend::hasWorkForFrame(std::uint64_t changesBefore) const {
    return !_pending.empty() || _woken || changeCount() != changesBefore || QuitSignals::raised();
}

void SdlBackend::takeDuringRest(SDL_Event& event) {
    // The gamepads read theirs at the next frame: back into the queue, and wake for it.
    if (event.type >= SDL_JOYAXISMOTION && event.type < SDL_FINGERDOWN) {
        SDL_PeepEvents(&event, 1, SDL_ADDEVENT, event.type, event.type);
        _woken = true;
        return;
    }
    translate(event, _pending);
}

void SdlBackend::rest(double deadlineSeconds) {
    // Events that mean nothing to the game (the mouse moving with no button held) are
    // taken and dropped here, so they do not wake the loop.
    const std::uint64_t changesBefore = changeCount();
    // A held gamepad direction repeats without an event of its own.
    if (_gamepads) deadlineSeconds = std::min(deadlineSeconds, _gamepads->nextRepeatAt());
    SDL_Event event;
    while (!hasWorkForFrame(changesBefore)) {
        const double remaining = deadlineSeconds - nowSeconds();
        if (remaining <= 0) return;
        if (_pollingWait) {
            // The dummy driver cannot block on events, and SDL would look every millisecond.
            while (!_woken && SDL_PollEvent(&event)) takeDuringRest(event);
            if (!hasWorkForFrame(changesBefore))
                std::this_thread::sleep_for(std::chrono::duration<double>(std::min(remaining, kPollingRestSeconds)));
            continue;
        }
        const double seconds = std::min(remaining, kLongestBlockSeconds);
        if (SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(seconds * 1000.0)))) takeDuringRest(event);
    }
}

void SdlBackend::wake() {
    const Uint32 type = _wakeEventType;
    if (type == 0 || _wakePosted.exchange(true)) return;
    SDL_Event event{};
    event.type = type;
    if (SDL_PushEvent(&event) != 1) _wakePosted = false;
}

NetworkReachability SdlBackend::reachability() const { return reachabilityFromInterfaces(); }

} // namespace platform::sdl
