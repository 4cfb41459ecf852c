#pragma once
// SdlKeys: SDL's key codes and modifier state in the engine's terms. The phone's back key
// (AC Back) is Escape; the keypad's Enter and digits count as the main ones. Pure
// functions; main thread (they read nothing but their arguments).
#include "platform/core/Input.h"

#include <SDL_keyboard.h>

namespace platform::sdl {

Key keyFor(SDL_Keycode code);
KeyMods modsFor(Uint16 sdlMods);

} // namespace platform::sdl
