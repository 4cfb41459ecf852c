#pragma once
// SdlVideo: SDL's video started for the whole run, before the game touches its data
// folder, so a start with no display says so and leaves the folder alone. When neither X11
// nor Wayland answers, SDL falls back to its offscreen driver, which shows nothing: that
// driver and the dummy one count as a display only when SDL_VIDEODRIVER names them (tests,
// benchmarks). On Wayland the window carries the application id, so the shell matches it
// to the desktop entry of that name and shows its icon. The back-end starts video again
// inside this one, which SDL counts. Owned by runApp; main thread only.
#include <string>
#include <string_view>

namespace platform::sdl {

class SdlVideo {
public:
    explicit SdlVideo(const std::string& appId);
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    // There is a display to open the window on.
    bool hasDisplay() const { return _problem.empty(); }
    // Why not, for the player: which of DISPLAY and WAYLAND_DISPLAY were tried.
    const std::string& problem() const { return _problem; }

private:
    bool _started = false;
    std::string _problem;
};

// SDL's drivers that draw into memory only (offscreen, dummy): no one sees their windows.
bool drawsNowhere(std::string_view driver);
// A window system that tells an application neither where its panels are nor the frame
// around its window, and places the window itself (Wayland).
bool hidesPanelsAndFrame(std::string_view driver);
// Whether `setting` (SDL_VIDEODRIVER: one driver name or a comma-separated list) names
// `driver`.
bool namesVideoDriver(const char* setting, std::string_view driver);
// The sentence a start with no display prints; `display` and `wayland` are the variables'
// values (null when not set), `detail` what SDL said, if anything.
std::string noDisplayMessage(const char* display, const char* wayland, std::string_view detail);

} // namespace platform::sdl
