#pragma once
// Turned and tinted pictures drawn straight on a 32-bit surface (the software renderer's
// window surface), tinted and scaled in the same pass over the pixels they cover: each takes the
// picture's pixel nearest to where it lies in it, as SDL's software renderer does when it
// draws a turned picture as textured triangles. SDL's own way costs several times a copy
// per pixel; turning the picture once per angle step instead makes a texture at almost
// every frame while something spins, and tinting it at the draw goes through a generic
// per-pixel path (or a copy made in each colour). Here the cost follows the pixels drawn and
// nothing is made. Functions only; main thread only.
#include <SDL.h>

#include <cstdint>

namespace platform::sdl {

// A picture's pixels: ARGB8888, straight alpha, `pitch` in pixels.
struct BlitSource {
    const std::uint32_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
};

// Where it lands, in the surface's pixels (y down): the centre, the drawn size and the
// angle turned counter-clockwise on screen.
struct BlitPlacement {
    float centerX = 0, centerY = 0;
    float width = 0, height = 0;
    float degrees = 0;
};

// Whether blitPicture can draw on this surface: 32-bit pixels with red, green and blue in
// the bytes of ARGB8888, with or without alpha.
bool canBlitOnto(const SDL_Surface* surface);

// Blends `source` turned and scaled to `at`, multiplied by `tint` (red, green, blue,
// opacity), onto `surface` as SDL's blend mode does, inside `clip`; the surface must be
// locked when it needs locking.
void blitPicture(const BlitSource& source, SDL_Surface* surface, const SDL_Rect& clip, const BlitPlacement& at,
                 SDL_Color tint);
// The same at the picture's own size and straight, its top-left pixel on (left, top): each
// pixel of the picture lands on one of the surface, tinted as SDL tints a copy.
void blitPlain(const BlitSource& source, SDL_Surface* surface, const SDL_Rect& clip, int left, int top,
               SDL_Color tint);
// `source` enlarged twice over onto the rect `at` (each of its pixels on two by two of the
// surface's, the last row and column repeated where `at` is larger), tinted; `opaque` as
// the picture is, when it is copied rather than blended at full opacity in its own colours.
void blitDoubled(const BlitSource& source, SDL_Surface* surface, const SDL_Rect& clip, const SDL_Rect& at,
                 SDL_Color tint, bool opaque);

} // namespace platform::sdl
