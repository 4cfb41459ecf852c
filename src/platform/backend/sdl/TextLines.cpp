/*
 * Measures a wrapped text and then paints it from those measurements. layOutText() fills a
 * TextLines with the lines, their widths and the block's size; renderTextLines() takes that result
 * and must get the same font, or the glyphs will not match the size reserved for them.
 */
#include "platform/backend/sdl/TextLines.h"

#include "platform/drawing/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace platform::sdl {

TextLines layOutText(TTF_Font* font, const drawing::TextRun& run, int pixelSize) {
    const auto measure = [font](std::string_view line) {
        int w = 0, h = 0;
        TTF_SizeUTF8(font, std::string(line).c_str(), &w, &h);
        return static_cast<float>(w);
    };
    TextLines text;
    text.lines = drawing::wrapLines(run.text, run.wrapWidth, measure);
    // For example, 20 pixels at a spacing of 1.2 give 24; the floor of 1 keeps successive lines
    // moving down.
    text.lineSkip = std::max(1, static_cast<int>(std::lround(static_cast<float>(pixelSize) * run.lineSpacing)));
    text.widths.assign(text.lines.size(), 0);
    for (std::size_t i = 0; i < text.lines.size(); ++i) {
        int h = 0;
        // An empty line keeps width 0 but still takes up its lineSkip in the height.
        if (!text.lines[i].empty()) TTF_SizeUTF8(font, text.lines[i].c_str(), &text.widths[i], &h);
        text.width = std::max(text.width, text.widths[i]);
    }
    const int lineCount = static_cast<int>(text.lines.size());
    // The last line needs the font's full height, not a skip: three lines at skip 24 and font
    // height 27 make 2 × 24 + 27 = 75.
    text.height = std::max(1, text.lineSkip * (lineCount - 1) + TTF_FontHeight(font));
    return text;
}

SDL_Surface* renderTextLines(TTF_Font* font, const TextLines& text, TextAlign align) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, text.width, text.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t i = 0; i < text.lines.size(); ++i) {
        if (text.lines[i].empty()) continue;
        SDL_Surface* line = TTF_RenderUTF8_Blended(font, text.lines[i].c_str(), white);
        if (!line) continue;
        SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_BLEND);
        // In a block 100 wide, a line of 60 leaves 40: it starts at 0, 40 or, centred, 20.
        const int slack = text.width - line->w;
        SDL_Rect at{align == TextAlign::Left ? 0 : align == TextAlign::Right ? slack : slack / 2,
                    text.lineSkip * static_cast<int>(i), line->w, line->h};
        SDL_BlitSurface(line, nullptr, out, &at);
        SDL_FreeSurface(line);
    }
    return out;
}

} // namespace platform::sdl
