#include "platform/backend/sdl/SdlSystem.h"

#include "platform/core/Log.h"

#include <SDL.h>

namespace platform::sdl {

bool setClipboardText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    logLine(std::string("Clipboard: ") + SDL_GetError());
    return false;
}

bool openUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    logLine(std::string("Opening a page failed: ") + SDL_GetError());
    return false;
}

} // namespace platform::sdl
