/*
 * Turns linear progress into eased progress: evaluate settles both ends first, so the curve
 * formulas only see t strictly between 0 and 1.
 */
#include "platform/anim/Ease.h"

#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2;

// Dips below 0 first: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
float inBack(float t) {
    constexpr float s = kBackOvershoot;
    return t * t * ((s + 1) * t - s);
}

float outBack(float t) {
    constexpr float s = kBackOvershoot;
    const float u = t - 1;
    return 1 + (s + 1) * u * u * u + s * u * u;
}

} // namespace

float evaluate(Ease ease, float t) {
    // NaN fails both tests and is read as the start, so a bad duration never shows garbage.
    if (!(t > 0)) return 0;
    // Tweening compares the result with exactly 1 to write the end value, so no formula may round
    // it.
    if (t >= 1) return 1;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::OutQuad:
        return 1 - (1 - t) * (1 - t);
    case Ease::InQuad:
        return t * t;
    case Ease::InOutQuad:
        return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::OutBack:
        return outBack(t);
    case Ease::InBack:
        return inBack(t);
    case Ease::OutSine:
        return std::sin(t * kHalfPi);
    case Ease::InSine:
        return 1 - std::cos(t * kHalfPi);
    case Ease::OutCubic: {
        const float u = 1 - t;
        return 1 - u * u * u;
    }
    }
    return t;
}

} // namespace platform
