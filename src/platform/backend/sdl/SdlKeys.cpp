/*
 * Translates SDL key codes and modifier bits into the engine's own types with two stateless
 * lookups.
 */
#include "platform/backend/sdl/SdlKeys.h"

namespace platform::sdl {

Key keyFor(SDL_Keycode code) {
    // Key codes follow the keyboard layout, not the key's position, so W is the key that types w.
    switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_TAB: return Key::Tab;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_w: return Key::W;
    case SDLK_a: return Key::A;
    case SDLK_s: return Key::S;
    case SDLK_d: return Key::D;
    case SDLK_1:
    case SDLK_KP_1: return Key::Digit1;
    case SDLK_2:
    case SDLK_KP_2: return Key::Digit2;
    case SDLK_3:
    case SDLK_KP_3: return Key::Digit3;
    case SDLK_m: return Key::M;
    case SDLK_F1: return Key::F1;
    case SDLK_SLASH:
    case SDLK_QUESTION: return Key::Slash;
    // Unlisted keys still give a value, so callers need no failure case.
    default: return Key::Other;
    }
}

KeyMods modsFor(Uint16 sdlMods) {
    KeyMods mods;
    // Each KMOD mask covers the left and the right key, so either one sets the flag.
    mods.shift = (sdlMods & KMOD_SHIFT) != 0;
    mods.ctrl = (sdlMods & KMOD_CTRL) != 0;
    mods.alt = (sdlMods & KMOD_ALT) != 0;
    return mods;
}

} // namespace platform::sdl
