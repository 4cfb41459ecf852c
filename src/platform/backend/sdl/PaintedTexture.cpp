/*
 * Both functions change SDL state around a callback: one redirects the renderer into a fresh
 * texture, the other strips a texture's blending, tint and opacity.
 */
#include "platform/backend/sdl/PaintedTexture.h"

namespace platform::sdl {

SDL_Texture* paintNewTexture(SDL_Renderer* renderer, int width, int height, const std::function<void()>& paint) {
    if (!SDL_RenderTargetSupported(renderer) || width <= 0 || height <= 0) return nullptr;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) return nullptr;
    // Read before the switch, as the current target may itself be a texture and not the window.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, texture) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    // With blending off, shapes that paint fills write their colour and alpha as given; copied
    // textures still follow their own blend mode.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    paint();
    SDL_SetRenderTarget(renderer, previous);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

void drawUnblended(SDL_Texture* source, const std::function<void()>& draw) {
    // These defaults stand if a query fails, so the restore then sets plain blending, no tint and
    // full opacity.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(source, &mode);
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureAlphaMod(source, &a);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    draw();
    SDL_SetTextureBlendMode(source, mode);
    SDL_SetTextureColorMod(source, r, g, b);
    SDL_SetTextureAlphaMod(source, a);
}

} // namespace platform::sdl
