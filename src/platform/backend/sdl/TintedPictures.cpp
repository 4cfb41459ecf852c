/*
 * Paints the whole source into a new texture with its colour modulation set: a channel of 200
 * under a modulation of 128 comes out near 100.
 */
#include "platform/backend/sdl/TintedPictures.h"

#include "platform/backend/sdl/PaintedTexture.h"

namespace platform::sdl {

SDL_Texture* makeTintedTexture(SDL_Renderer* renderer, SDL_Texture* source, int width, int height, Uint8 r, Uint8 g,
                               Uint8 b) {
    return paintNewTexture(renderer, width, height, [&] {
        drawUnblended(source, [&] {
            SDL_SetTextureColorMod(source, r, g, b);
            SDL_RenderCopy(renderer, source, nullptr, nullptr);
        });
    });
}

} // namespace platform::sdl
