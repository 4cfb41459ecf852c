#include "platform/backend/sdl/QuietAlsa.h"

#include "platform/backend/sdl/SdlVideo.h"
#include "platform/core/Log.h"

#include <SDL.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include <dlfcn.h>

namespace platform::sdl {
namespace {

// The soname SDL loads ALSA by, and the shape of ALSA's error handler.
constexpr const char* kAlsaLibrary = "libasound.so.2";
using ErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* format, ...);
using SetErrorHandler = int (*)(ErrorHandler);

__attribute__((format(printf, 5, 6))) void passToLog(const char* file, int line, const char*, int, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    logInfo(std::string("Audio: ALSA: ") + text + " (" + (file ? file : "?") + ":" + std::to_string(line) + ")");
}

} // namespace

void quietAlsaErrors() {
    static bool done = false;
    if (done) return;
    done = true;
    const char* drivers = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    if (drivers && *drivers && !namesVideoDriver(drivers, "alsa")) return;
    // Never closed: closing it could unload the library, and SDL's next load would start
    // again without the handler.
    void* alsa = dlopen(kAlsaLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    auto setHandler = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(passToLog);
}

} // namespace platform::sdl
