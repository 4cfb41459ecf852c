#pragma once
// RadialShare: the part of a picture that a radial share shows, as textured triangles for
// SDL_RenderGeometry: a fan from the picture's centre that sweeps clockwise from its top,
// as a countdown ring empties. The fan's outer edge runs along the picture's border, through
// its corners, so every triangle maps the picture exactly. Pure function; any thread.
#include "platform/core/Math.h"

#include <SDL.h>

#include <vector>

namespace platform::sdl {

// `centre` in SDL's window pixels (y down), `size` in pixels, turned counter-clockwise on
// screen by `rotationDegrees`; `share` from 0 (nothing) to 1 (all). Three vertices a triangle.
std::vector<SDL_Vertex> radialShareTriangles(SDL_FPoint centre, Vec2 size, float rotationDegrees, float share,
                                             SDL_Color color);

} // namespace platform::sdl
