#pragma once
// What a player sees on a test's X display: a screenshot of the whole screen (ImageMagick's
// import, read back with SDL_image), the menu's Play button found by its colour, and how
// sharp a part of the picture is. Main thread of the test.
#include "support/ChildProcess.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace screenpixels {

struct Rgb {
    int r = 0, g = 0, b = 0;
    int luma() const { return (r * 299 + g * 587 + b * 114) / 1000; }
};

struct Screenshot {
    int width = 0, height = 0;
    std::vector<Rgb> pixels; // rows top to bottom
    Rgb at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
};

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0; // right and bottom excluded
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    int centreX() const { return (left + right) / 2; }
    int centreY() const { return (top + bottom) / 2; }
};

inline std::optional<Screenshot> takeScreenshot(const std::string& display, const std::filesystem::path& file) {
    std::vector<std::string> env = testsupport::inheritedEnvironment({"PATH", "HOME"});
    env.push_back("DISPLAY=" + display);
    const auto shot = testsupport::runCommand({"import", "-window", "root", file.string()}, env, 60);
    if (shot.status != 0) return std::nullopt;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return std::nullopt;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    if (!rgb) return std::nullopt;
    Screenshot s;
    s.width = rgb->w;
    s.height = rgb->h;
    s.pixels.reserve(static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height));
    for (int y = 0; y < s.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(rgb->pixels) + y * rgb->pitch);
        for (int x = 0; x < s.width; ++x)
            s.pixels.push_back({static_cast<int>(row[x] >> 16 & 0xff), static_cast<int>(row[x] >> 8 & 0xff),
                                static_cast<int>(row[x] & 0xff)});
    }
    SDL_FreeSurface(rgb);
    return s;
}

// The green of the menu's Play button, in either look (its body, below the highlight): far
// more green than red, clearly more than blue (the logo's teal blocks are as blue as green).
inline bool isPlayGreen(Rgb p) { return p.g > 100 && p.g - p.r > 60 && p.g - p.b > 20; }

// The Play button: the widest run of its green on one row, grown over the rows where the
// button's green fills most of that width. None when no run is as wide as `minimumWidth`.
inline std::optional<Box> findPlayButton(const Screenshot& s, int minimumWidth) {
    Box best;
    int bestRow = -1;
    for (int y = 0; y < s.height; ++y) {
        int run = 0;
        for (int x = 0; x < s.width; ++x) {
            run = isPlayGreen(s.at(x, y)) ? run + 1 : 0;
            if (run > best.width()) best = {x + 1 - run, y, x + 1, y + 1}, bestRow = y;
        }
    }
    if (bestRow < 0 || best.width() < minimumWidth) return std::nullopt;
    const auto filled = [&](int y) {
        int n = 0;
        for (int x = best.left; x < best.right; ++x) n += isPlayGreen(s.at(x, y)) ? 1 : 0;
        return n * 2 > best.width();
    };
    best.top = best.bottom = bestRow;
    while (best.top > 0 && filled(best.top - 1)) --best.top;
    while (best.bottom < s.height && filled(best.bottom)) ++best.bottom;
    return best;
}

// Neighbouring pixels within `region` whose brightness differs by more than `step`, counted
// apart for pairs starting on even and on odd columns. A picture drawn at half the pixels
// and stretched twice as wide has none such with a smooth stretch, and all of them on one
// kind of column with a blocky one; one drawn at its full pixels has many on both.
struct Steps {
    int even = 0, odd = 0;
};
inline Steps sharpSteps(const Screenshot& s, const Box& region, int step) {
    Steps steps;
    for (int y = std::max(region.top, 0); y < std::min(region.bottom, s.height); ++y)
        for (int x = std::max(region.left, 0); x + 1 < std::min(region.right, s.width); ++x)
            if (std::abs(s.at(x, y).luma() - s.at(x + 1, y).luma()) > step) ++(x % 2 == 0 ? steps.even : steps.odd);
    return steps;
}

} // namespace screenpixels
