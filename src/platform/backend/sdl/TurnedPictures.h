#pragma once
// Turned pictures: a picture drawn at an angle is turned once per angle step into a texture
// of its own, which is then copied straight. SDL's software renderer turns a picture pixel
// by pixel as textured triangles at every draw, several times the cost of a plain copy.
// The steps are fine enough for the picture's size that its corners land within about a
// pixel of where the free angle puts them. Functions only; main thread only.
#include "platform/core/Math.h"

#include <SDL.h>

namespace platform::sdl {

// How many angle steps a full turn has for a picture of this many pixels.
int turnStepsFor(int width, int height);
// The step (0 .. steps - 1) nearest `degrees`.
int nearestTurnStep(float degrees, int steps);

// The corners of a `size` rect centred at `center` (SDL's pixels, y down) turned by
// `degrees` counter-clockwise on screen, with texture coordinates; for drawing as the
// triangles 0 1 2 and 2 1 3.
void turnedCorners(Vec2 center, Vec2 size, float degrees, SDL_Color color, SDL_Vertex out[4]);

// A new texture holding `source` (width x height pixels) turned by `degrees`, as large as
// the turned picture's bounds, transparent around it; null when the renderer cannot draw
// into textures. Leaves the renderer as paintNewTexture does. The caller owns the texture.
SDL_Texture* makeTurnedTexture(SDL_Renderer* renderer, SDL_Texture* source, int width, int height, float degrees,
                               int& turnedWidth, int& turnedHeight);

} // namespace platform::sdl
