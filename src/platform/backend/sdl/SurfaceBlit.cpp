#include "platform/backend/sdl/SurfaceBlit.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::sdl {
namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kFixed = 65536.0; // positions in the picture in 16.16 fixed point

// 0 .. 255 as 0 .. 256, so that (v × w) >> 8 keeps v whole at full weight.
int weight(Uint8 v) { return v + (v >> 7); }

#if defined(__SSE2__)
// Two pixels at once, each channel in 16 bits (B, G, R, A in memory order): SSE2 is part of
// every x86-64.
__m128i lanes(int v) { return _mm_set1_epi16(static_cast<short>(v)); }

struct Blender {
    __m128i tint;

    explicit Blender(SDL_Color c)
        : tint(_mm_set_epi16(static_cast<short>(weight(c.a)), static_cast<short>(weight(c.r)),
                             static_cast<short>(weight(c.g)), static_cast<short>(weight(c.b)),
                             static_cast<short>(weight(c.a)), static_cast<short>(weight(c.r)),
                             static_cast<short>(weight(c.g)), static_cast<short>(weight(c.b)))) {}

    // Blends the picture's pixels a and b onto out[0] and out[1], or a alone onto out[0].
    void operator()(std::uint32_t a, std::uint32_t b, std::uint32_t* out, bool two) const {
        if (((a | b) >> 24) == 0) return; // wholly transparent
        const __m128i zero = _mm_setzero_si128();
        const __m128i source = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(a)),
                                                  _mm_cvtsi32_si128(static_cast<int>(b)));
        __m128i colour = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(source, zero), tint), 8);
        __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(colour, 0xFF), 0xFF);
        alpha = _mm_add_epi16(alpha, _mm_srli_epi16(alpha, 7));
        // With its own alpha lane full, the formula below gives the destination's alpha as
        // alpha + its alpha × (1 − alpha).
        const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
        colour = _mm_or_si128(_mm_andnot_si128(alphaLanes, colour), alphaLanes);
        const __m128i before = two ? _mm_loadl_epi64(reinterpret_cast<const __m128i*>(out))
                                   : _mm_cvtsi32_si128(static_cast<int>(out[0]));
        const __m128i keep = _mm_sub_epi16(lanes(256), alpha);
        const __m128i mixed = _mm_srli_epi16(
            _mm_add_epi16(_mm_mullo_epi16(colour, alpha), _mm_mullo_epi16(_mm_unpacklo_epi8(before, zero), keep)), 8);
        const __m128i after = _mm_packus_epi16(mixed, zero);
        if (two) _mm_storel_epi64(reinterpret_cast<__m128i*>(out), after);
        else out[0] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(after));
    }
};
#else
struct Blender {
    int tint[4];

    explicit Blender(SDL_Color c) : tint{weight(c.b), weight(c.g), weight(c.r), weight(c.a)} {}

    void blendOne(std::uint32_t pixel, std::uint32_t& out) const {
        const auto channel = [](std::uint32_t p, int k) { return static_cast<int>(p >> (8 * k) & 0xFF); };
        const int alpha = weight(static_cast<Uint8>((channel(pixel, 3) * tint[3]) >> 8));
        if (alpha == 0) return;
        std::uint32_t result = 0;
        for (int k = 0; k < 4; ++k) {
            const int colour = k == 3 ? 255 : (channel(pixel, k) * tint[k]) >> 8;
            result |= static_cast<std::uint32_t>((colour * alpha + channel(out, k) * (256 - alpha)) >> 8) << (8 * k);
        }
        out = result;
    }

    void operator()(std::uint32_t a, std::uint32_t b, std::uint32_t* out, bool two) const {
        blendOne(a, out[0]);
        if (two) blendOne(b, out[1]);
    }
};
#endif

// Narrows [first, end) to the x where lo <= start + step × x <= hi, give or take a pixel.
void narrowSpan(double start, double step, double lo, double hi, double& first, double& end) {
    if (std::fabs(step) < 1e-12) {
        if (start < lo || start > hi) end = first;
        return;
    }
    double a = (lo - start) / step, b = (hi - start) / step;
    if (a > b) std::swap(a, b);
    first = std::max(first, std::floor(a) - 1);
    end = std::min(end, std::ceil(b) + 2);
}

std::int64_t toFixed(double v) { return std::llround(v * kFixed); }

} // namespace

bool canBlitOnto(const SDL_Surface* surface) {
    const SDL_PixelFormat* f = surface ? surface->format : nullptr;
    return f && f->BytesPerPixel == 4 && f->Rmask == 0xFF0000u && f->Gmask == 0xFF00u && f->Bmask == 0xFFu &&
           (f->Amask == 0 || f->Amask == 0xFF000000u) && surface->pixels;
}

void blitPicture(const BlitSource& source, SDL_Surface* surface, const SDL_Rect& clip, const BlitPlacement& at,
                 SDL_Color tint) {
    if (!source.pixels || source.width <= 0 || source.height <= 0 || at.width < 1e-3f || at.height < 1e-3f ||
        tint.a == 0)
        return;
    // SDL's y points down, so the counter-clockwise screen angle turns the other way.
    const double radians = -static_cast<double>(at.degrees) * kPi / 180.0;
    const double c = std::cos(radians), s = std::sin(radians);
    // Only the rows the turned picture's bounds reach.
    const double reachY = std::fabs(s) * at.width / 2 + std::fabs(c) * at.height / 2 + 1;
    const int x0 = std::max(clip.x, 0), x1 = std::min(clip.x + clip.w, surface->w);
    const int y0 = std::max({clip.y, 0, static_cast<int>(std::floor(at.centerY - reachY))});
    const int y1 = std::min({clip.y + clip.h, surface->h, static_cast<int>(std::ceil(at.centerY + reachY))});
    if (x0 >= x1 || y0 >= y1) return;
    // Where the centre of a surface pixel lies in the picture (u, v), and how that moves from
    // one pixel to the next along a row (du, dv) and down (duRow, dvRow). As in SDL's
    // triangles, the quad's edges run through the centres of the picture's outer pixels.
    const int w = source.width, h = source.height;
    const double spanU = std::max(w - 1, 1), spanV = std::max(h - 1, 1);
    const double kx = spanU / at.width, ky = spanV / at.height;
    const double du = c * kx, dv = -s * ky, duRow = s * kx, dvRow = c * ky;
    const double dx = 0.5 - at.centerX, dy = 0.5 - at.centerY;
    const double u0 = spanU / 2 + (c * dx + s * dy) * kx, v0 = spanV / 2 + (-s * dx + c * dy) * ky;
    const std::int64_t stepU = toFixed(du), stepV = toFixed(dv);
    const std::int64_t lastU = std::int64_t{w - 1} << 16, lastV = std::int64_t{h - 1} << 16;
    const Blender blend(tint);
    for (int y = y0; y < y1; ++y) {
        // Fixed from the row's start whatever the clip, so a picture drawn in parts (one per
        // changed region) takes the same pixels as drawn whole.
        const double rowU = u0 + duRow * y, rowV = v0 + dvRow * y;
        const std::int64_t baseU = toFixed(rowU), baseV = toFixed(rowV);
        double first = x0, end = x1;
        narrowSpan(rowU, du, 0, spanU, first, end);
        narrowSpan(rowV, dv, 0, spanV, first, end);
        int from = std::max(x0, static_cast<int>(first)), to = std::min(x1, static_cast<int>(end));
        // The run holds only pixels whose sample lies on the picture, at both of its ends
        // and so between them.
        const auto onPicture = [&](int x) {
            const std::int64_t u = baseU + stepU * x, v = baseV + stepV * x;
            return u >= 0 && u <= lastU && v >= 0 && v <= lastV;
        };
        while (from < to && !onPicture(from)) ++from;
        while (to > from && !onPicture(to - 1)) --to;
        if (from >= to) continue;
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        const std::uint32_t* pixels = source.pixels;
        const int pitch = source.pitch;
        // Inside the run every position fits an int.
        int u = static_cast<int>(baseU + stepU * from), v = static_cast<int>(baseV + stepV * from);
        const int stepX = static_cast<int>(stepU), stepY = static_cast<int>(stepV);
        const auto pixelAt = [&](int uu, int vv) { return pixels[(vv >> 16) * pitch + (uu >> 16)]; };
        int x = from;
        for (; x + 1 < to; x += 2, u += 2 * stepX, v += 2 * stepY)
            blend(pixelAt(u, v), pixelAt(u + stepX, v + stepY), row + x, true);
        if (x < to) blend(pixelAt(u, v), 0, row + x, false);
    }
}

void blitPlain(const BlitSource& source, SDL_Surface* surface, const SDL_Rect& clip, int left, int top,
               SDL_Color tint) {
    if (!source.pixels || tint.a == 0) return;
    const int x0 = std::max({clip.x, 0, left}), x1 = std::min({clip.x + clip.w, surface->w, left + source.width});
    const int y0 = std::max({clip.y, 0, top}), y1 = std::min({clip.y + clip.h, surface->h, top + source.height});
    const Blender blend(tint);
    for (int y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        const std::uint32_t* from = source.pixels + (y - top) * source.pitch - left;
        int x = x0;
        for (; x + 1 < x1; x += 2) blend(from[x], from[x + 1], row + x, true);
        if (x < x1) blend(from[x], 0, row + x, false);
    }
}

void blitDoubled(const BlitSource& source, SDL_Surface* surface, const SDL_Rect& clip, const SDL_Rect& at,
                 SDL_Color tint, bool opaque) {
    if (!source.pixels || source.width <= 0 || source.height <= 0 || tint.a == 0) return;
    const int x0 = std::max({clip.x, 0, at.x}), x1 = std::min({clip.x + clip.w, surface->w, at.x + at.w});
    const int y0 = std::max({clip.y, 0, at.y}), y1 = std::min({clip.y + clip.h, surface->h, at.y + at.h});
    const bool copy = opaque && tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    const std::uint32_t alphaBits = surface->format->Amask;
    const Blender blend(tint);
    const auto column = [&](int x) { return std::min((x - at.x) >> 1, source.width - 1); };
    for (int y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        const std::uint32_t* from = source.pixels + std::min((y - at.y) >> 1, source.height - 1) * source.pitch;
        int x = x0;
        if (copy) {
            for (; x < x1; ++x) row[x] = from[column(x)] | alphaBits;
            continue;
        }
        for (; x + 1 < x1; x += 2) blend(from[column(x)], from[column(x + 1)], row + x, true);
        if (x < x1) blend(from[column(x)], 0, row + x, false);
    }
}

} // namespace platform::sdl
