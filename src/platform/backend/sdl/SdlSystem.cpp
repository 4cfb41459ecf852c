/*
 * Turns SDL's zero-means-success results into true for the clipboard and a message box; a
 * clipboard failure is also logged with SDL's error text, a box failure is only returned.
 */
#include "platform/backend/sdl/SdlSystem.h"

#include "platform/backend/sdl/BoxInChild.h"
#include "platform/core/Log.h"

#include <SDL.h>

namespace platform::sdl {

bool setClipboardText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    logLine(std::string("Clipboard: ") + SDL_GetError());
    return false;
}

bool showMessageBox(const std::string& title, const std::string& text) {
    return runInOwnedChild([&] {
        return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr) == 0;
    });
}

} // namespace platform::sdl
