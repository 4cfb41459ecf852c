#include "platform/backend/sdl/SdlVideo.h"

#include <SDL.h>

#include <cstdlib>
#include <strings.h>

namespace platform::sdl {
namespace {

constexpr const char* kAppIdVariable = "SDL_VIDEO_WAYLAND_WMCLASS";

std::string variable(const char* name, const char* value) {
    if (!value || !*value) return std::string(name) + " is not set";
    return std::string(name) + "=" + value + " does not answer";
}

} // namespace

bool drawsNowhere(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

bool hidesPanelsAndFrame(std::string_view driver) { return driver == "wayland"; }

bool namesVideoDriver(const char* setting, std::string_view driver) {
    if (!setting) return false;
    std::string_view rest(setting);
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view name = rest.substr(0, comma);
        if (name.size() == driver.size() && strncasecmp(name.data(), driver.data(), name.size()) == 0) return true;
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return false;
}

std::string noDisplayMessage(const char* display, const char* wayland, std::string_view detail) {
    std::string message = "Vornel needs a display to open its window on, and there is none: " +
                          variable("DISPLAY", display) + " (X11), " + variable("WAYLAND_DISPLAY", wayland) +
                          " (Wayland)";
    if (!detail.empty()) message += "; SDL says: " + std::string(detail);
    return message + ". Start it from a desktop session.";
}

SdlVideo::SdlVideo(const std::string& appId) {
    // SDL 2.26 reads the Wayland app id from its environment, once, as video starts; a
    // player's own setting stays, and the programs the game opens (a browser) get none.
    const bool setsAppId = !appId.empty() && !std::getenv(kAppIdVariable);
    if (setsAppId) ::setenv(kAppIdVariable, appId.c_str(), 1);
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // The game's own handlers turn SIGINT, SIGTERM and SIGHUP into a quit that saves (QuitSignals);
    // SDL's, made as its events start, would swallow them while the game is not yet there.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const int started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (setsAppId) ::unsetenv(kAppIdVariable);
    if (started != 0) {
        _problem = noDisplayMessage(display, wayland, SDL_GetError());
        return;
    }
    _started = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && drawsNowhere(driver) && !namesVideoDriver(SDL_GetHint(SDL_HINT_VIDEODRIVER), driver))
        _problem = noDisplayMessage(display, wayland, {});
}

SdlVideo::~SdlVideo() {
    if (_started) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

} // namespace platform::sdl
