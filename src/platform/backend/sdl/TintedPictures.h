#pragma once
// Tinted pictures: a picture drawn in a colour other than white is drawn from a copy of
// its texture made in that colour. SDL's software renderer blends a tinted copy through
// a generic per-pixel path several times slower than its plain blend; the board's cells
// are all drawn tinted. Functions only; main thread only.
#include <SDL.h>

namespace platform::sdl {

// A new texture holding `source` (width x height pixels) with its colour channels scaled
// by (r, g, b) / 255 and its alpha as it was; null when the renderer cannot draw into
// textures. Leaves the renderer as paintNewTexture does. The caller owns the texture.
SDL_Texture* makeTintedTexture(SDL_Renderer* renderer, SDL_Texture* source, int width, int height, Uint8 r, Uint8 g,
                               Uint8 b);

} // namespace platform::sdl
