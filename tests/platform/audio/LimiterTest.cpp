// The limiter on stereo signals pushed through in audio-callback sized blocks: what stays
// below the ceiling passes untouched, a too-loud stretch is brought under it by a gain that
// ramps instead of jumping, and the gain comes back once the loud stretch is over.
#include "platform/audio/Limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace platform::audio {
namespace {

constexpr int kRate = 44100;

// A stereo sine of `amplitude` (the right side a little quieter) over `frames` frames.
std::vector<float> sine(std::size_t frames, float amplitude, double hz = 440) {
    std::vector<float> out;
    for (std::size_t i = 0; i < frames; ++i) {
        const auto x = static_cast<float>(amplitude * std::sin(2 * M_PI * hz * static_cast<double>(i) / kRate));
        out.push_back(x);
        out.push_back(0.8f * x);
    }
    return out;
}

std::vector<float> joined(std::initializer_list<std::vector<float>> parts) {
    std::vector<float> out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// The signal through a fresh limiter in blocks of 1024 frames, followed by enough silence
// to flush the look-ahead, and moved back by the latency so frame i lines up with input i.
std::vector<float> limited(const std::vector<float>& in) {
    Limiter limiter(kRate);
    std::vector<float> out = in;
    out.resize(in.size() + 2 * Limiter::kLatencyFrames, 0.0f);
    for (std::size_t at = 0; at < out.size(); at += 2048) {
        const std::size_t frames = std::min<std::size_t>(1024, (out.size() - at) / 2);
        limiter.process(out.data() + at, frames);
    }
    out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(2 * Limiter::kLatencyFrames));
    return out;
}

float peakOf(const std::vector<float>& x) {
    float peak = 0;
    for (float v : x) peak = std::max(peak, std::abs(v));
    return peak;
}

// However the audio callback cuts the mix into blocks, shorter than the look-ahead or
// longer, the limiter gives the same frames: quiet ones only delayed, loud ones limited, and
// quiet ones again once it is back at rest.
TEST(Limiter, TheSameFramesComeOutHoweverTheMixIsCutIntoBlocks) {
    const std::vector<float> in = joined({sine(700, 9000), sine(500, 45000, 2000), sine(50000, 9000)});
    const std::vector<float> reference = limited(in);
    for (std::size_t block : {std::size_t{1}, std::size_t{37}, Limiter::kLatencyFrames, Limiter::kWindow,
                              Limiter::kWindow + 1, std::size_t{333}}) {
        SCOPED_TRACE(block);
        Limiter limiter(kRate);
        std::vector<float> out = in;
        out.resize(in.size() + 2 * Limiter::kLatencyFrames, 0.0f);
        for (std::size_t at = 0; at < out.size(); at += 2 * block)
            limiter.process(out.data() + at, std::min(block, (out.size() - at) / 2));
        out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(2 * Limiter::kLatencyFrames));
        ASSERT_EQ(out.size(), reference.size());
        for (std::size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], reference[i]) << "sample " << i;
    }
    // The last stretch came through as it went in.
    for (std::size_t i = in.size() - 2 * 4000; i < in.size(); ++i) ASSERT_EQ(reference[i], in[i]) << "sample " << i;
}

TEST(Limiter, BelowTheCeilingTheMixPassesUntouchedOnlyLater) {
    const std::vector<float> in = joined({sine(3000, 31000), sine(2000, 12000, 3000)});
    const std::vector<float> out = limited(in);
    for (std::size_t i = 0; i < in.size(); ++i) ASSERT_EQ(out[i], in[i]) << "sample " << i;
}

TEST(Limiter, ALoudStretchStaysUnderTheCeilingWithAGainThatRampsAndComesBack) {
    const std::size_t quiet = 4410, loud = 8820;
    const std::vector<float> in = joined({sine(quiet, 10000), sine(loud, 60000), sine(15 * quiet, 10000)});
    const std::vector<float> out = limited(in);
    EXPECT_LE(peakOf(out), Limiter::kCeiling);
    // Loud as it may be, it is brought to the ceiling, not far below it.
    const std::vector<float> loudPart(out.begin() + 2 * quiet, out.begin() + 2 * (quiet + loud));
    EXPECT_GT(peakOf(loudPart), 0.99f * Limiter::kCeiling);

    // The gain from frame to frame, read on the left side away from zero crossings: a clamp,
    // or a gain set afresh for each sample, moves by a large part of the way in one frame;
    // the limiter's moves by a small step.
    const auto gainAt = [&](std::size_t frame) { return out[2 * frame] / in[2 * frame]; };
    float largestStep = 0;
    for (std::size_t i = 1; i < in.size() / 2; ++i)
        if (std::abs(in[2 * i]) > 3000 && std::abs(in[2 * i - 2]) > 3000)
            largestStep = std::max(largestStep, std::abs(gainAt(i) - gainAt(i - 1)));
    EXPECT_LT(largestStep, 0.02f);
    EXPECT_LT(gainAt(quiet + loud / 2 + 100), 0.6f) << "turned down while loud";

    // A second after the loud stretch the gain is back: the rest passes as it came.
    const std::size_t back = 2 * (quiet + loud + 10 * quiet);
    for (std::size_t i = back; i < in.size(); ++i) ASSERT_EQ(out[i], in[i]) << "sample " << i;
}

TEST(Limiter, ASingleSpikeIsMetByARampThatBeginsBeforeIt) {
    std::vector<float> in = sine(4000, 8000);
    const std::size_t spike = 2000;
    in[2 * spike] = 64000;
    const std::vector<float> out = limited(in);
    EXPECT_LE(std::abs(out[2 * spike]), Limiter::kCeiling);
    EXPECT_GE(out[2 * spike], 0.99f * Limiter::kCeiling);
    // The frames just before the spike are turned down a little, those long before not.
    const auto gainAt = [&](std::size_t frame) { return out[2 * frame] / in[2 * frame]; };
    EXPECT_LT(gainAt(spike - 8), 0.95f);
    EXPECT_GT(gainAt(spike - 8), 0.5f);
    EXPECT_FLOAT_EQ(gainAt(spike - Limiter::kWindow - 10), 1.0f);
}

} // namespace
} // namespace platform::audio
