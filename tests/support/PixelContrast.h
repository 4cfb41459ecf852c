#pragma once
// Contrast as a player's eye meets it, from rendered pixels: the relative luminance and
// contrast ratio of WCAG 2, and the colour-blind views of a colour (the Machado, Oliveira
// and Fernandes 2009 matrices at full severity, applied to linear RGB). Pixels are
// ARGB8888 as SdlApp::readPixels gives them. Plain functions; any thread.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace testsupport {

struct Rgb {
    double r = 0, g = 0, b = 0; // linear, 0..1
};

inline double toLinear(std::uint32_t channel) {
    const double c = static_cast<double>(channel) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline Rgb linearOf(std::uint32_t argb) {
    return {toLinear(argb >> 16 & 0xffu), toLinear(argb >> 8 & 0xffu), toLinear(argb & 0xffu)};
}

inline double luminance(Rgb c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }
inline double luminance(std::uint32_t argb) { return luminance(linearOf(argb)); }

inline double contrastRatio(double l1, double l2) {
    return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
}

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };

inline Rgb seenWith(Vision vision, Rgb c) {
    using M = std::array<double, 9>;
    static const M protan{0.152286, 1.052583, -0.204868, 0.114503, 0.786281, 0.099216, -0.003882, -0.048116, 1.051998};
    static const M deutan{0.367322, 0.860646, -0.227968, 0.280085, 0.672501, 0.047413, -0.011820, 0.042940, 0.968881};
    static const M tritan{1.255528, -0.076749, -0.178779, -0.078411, 0.930809, 0.147602, 0.004733, 0.691367, 0.303900};
    const M* m = vision == Vision::Protanopia     ? &protan
                 : vision == Vision::Deuteranopia ? &deutan
                 : vision == Vision::Tritanopia   ? &tritan
                                                  : nullptr;
    if (!m) return c;
    auto clamp = [](double v) { return std::clamp(v, 0.0, 1.0); };
    const M& k = *m;
    return {clamp(k[0] * c.r + k[1] * c.g + k[2] * c.b), clamp(k[3] * c.r + k[4] * c.g + k[5] * c.b),
            clamp(k[6] * c.r + k[7] * c.g + k[8] * c.b)};
}

// CIE L* of a luminance: the lightness a shape is told apart by, whatever its hue.
inline double lightness(double y) { return y > 216.0 / 24389 ? 116 * std::cbrt(y) - 16 : y * 24389.0 / 27; }

} // namespace testsupport
