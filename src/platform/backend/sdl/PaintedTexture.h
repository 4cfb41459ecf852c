#pragma once
// A texture painted once by the renderer itself, for pictures prepared ahead of their
// draws (turned, tinted). Main thread only.
#include <SDL.h>

#include <functional>

namespace platform::sdl {

// A new transparent ARGB texture of `width` x `height` that `paint` has drawn into, set to
// blend and to scale smoothly; null when the renderer cannot draw into textures. The
// renderer is left drawing into the target it was drawing into, with no clip and its
// draw blend mode off. The caller owns the texture.
SDL_Texture* paintNewTexture(SDL_Renderer* renderer, int width, int height, const std::function<void()>& paint);

// Draws `source` as it is, alpha included, while `draw` runs: with its blending, tint and
// opacity off, which are put back after.
void drawUnblended(SDL_Texture* source, const std::function<void()>& draw);

} // namespace platform::sdl
