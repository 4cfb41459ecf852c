/*
 * Holds the easing curves to their contract: progress goes in, eased progress comes out, and input
 * outside 0 to 1 is clamped. The ends are checked for exact equality, points in between against
 * the formulas with a small tolerance, and the shapes by comparing curves with the straight line
 * and with each other.
 */
#include "platform/anim/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using platform::Ease;
using platform::evaluate;

namespace {

// A new curve has to be added here by hand to get the end point checks.
constexpr Ease kAll[] = {Ease::Linear, Ease::OutQuad, Ease::InQuad, Ease::InOutQuad, Ease::OutBack,
                         Ease::InBack, Ease::OutSine, Ease::InSine, Ease::OutCubic};

TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (Ease e : kAll) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_EQ(evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(evaluate(e, 1.0f), 1.0f);
        EXPECT_EQ(evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(evaluate(e, 1.5f), 1.0f);
        // NaN fails every ordered comparison, so clamping by comparisons alone could let it
        // through; it must count as the start.
        EXPECT_EQ(evaluate(e, std::nanf("")), 0.0f);
    }
}

TEST(Ease, KnownValuesAtPoints) {
    const float s = 1.70158f;
    struct Case {
        Ease ease;
        float t, expected;
    };
    // For example, InOutQuad at 0.25 is 2 * 0.0625 = 0.125, and at 0.75 it is 1 - 0.125 = 0.875.
    // OutBack mirrors InBack: about 1.0877 against -0.0877 at the middle.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::OutSine, 0.5f, std::sin(std::numbers::pi_v<float> / 4)},
        {Ease::InSine, 0.5f, 1 - std::cos(std::numbers::pi_v<float> / 4)},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InBack, 0.5f, 0.25f * ((s + 1) * 0.5f - s)},
        {Ease::OutBack, 0.5f, 1 + (s + 1) * -0.125f + s * 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(evaluate(c.ease, c.t), c.expected, 1e-6f);
    }
}

TEST(Ease, BackCurvesOvershootBothWays) {
    float outPeak = 0, inLow = 0, inLowAt = 0;
    for (int i = 1; i < 100; ++i) {
        const float t = static_cast<float>(i) / 100;
        outPeak = std::max(outPeak, evaluate(Ease::OutBack, t));
        if (evaluate(Ease::InBack, t) < inLow) {
            inLow = evaluate(Ease::InBack, t);
            inLowAt = t;
        }
    }
    // The standard overshoot peaks about 10% past the target.
    EXPECT_NEAR(outPeak, 1.1f, 0.01f);
    EXPECT_LT(inLow, -0.09f);
    // The slope of InBack is zero at 2s / (3(s + 1)), about 0.4199 for s = 1.70158. The tolerance
    // allows one sample of 0.01 to either side.
    EXPECT_NEAR(inLowAt, 0.42f, 0.011f);
    EXPECT_LT(evaluate(Ease::InBack, 0.3f), 0.0f);
}

TEST(Ease, OutCurvesLeadInCurvesLag) {
    for (float t : {0.1f, 0.5f, 0.9f}) {
        EXPECT_GT(evaluate(Ease::OutQuad, t), t);
        EXPECT_LT(evaluate(Ease::InQuad, t), t);
        EXPECT_GT(evaluate(Ease::OutSine, t), t);
        EXPECT_LT(evaluate(Ease::InSine, t), t);
        EXPECT_GT(evaluate(Ease::OutCubic, t), evaluate(Ease::OutQuad, t));
    }
}

} // namespace
