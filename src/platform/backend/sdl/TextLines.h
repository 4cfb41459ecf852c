#pragma once
// TextLines: a text run laid out in a font as SdlRenderer draws it: wrapped to the run's
// width, each line's width, and the size of the whole block in pixels. Laying a text out
// tells its size without drawing it, so a layout that only measures a text (one on a panel
// not open yet) makes no texture for it. Main thread only, as the fonts are.
#include "platform/drawing/Renderer.h"
#include "platform/drawing/TextAlign.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

namespace platform::sdl {

struct TextLines {
    std::vector<std::string> lines;
    std::vector<int> widths; // of each line, in pixels
    int lineSkip = 1;        // from one line's top to the next one's
    int width = 1, height = 1;
};

// `run` in `font`, opened at `pixelSize`.
TextLines layOutText(TTF_Font* font, const drawing::TextRun& run, int pixelSize);

// The lines composed onto one white ARGB surface of the laid-out size whose alpha carries
// the glyphs, each line placed by `align`; the transparent parts are white too, so edges do
// not darken. Null when the surface cannot be made; the caller frees it.
SDL_Surface* renderTextLines(TTF_Font* font, const TextLines& text, TextAlign align);

} // namespace platform::sdl
