#pragma once
// Limiter: keeps the mix below full scale with a smooth gain instead of clamping it. Frames
// pass through a short look-ahead delay; the gain is brought down over that delay before a
// peak arrives, so the peak itself comes out at the ceiling and the gain never jumps, and it
// rises back over a release time afterwards. Below the ceiling the mix passes untouched,
// only kLatencyFrames later. Fixed buffers only, so it never allocates once made. Owned by
// the mixer; the audio thread alone calls process().
#include <array>
#include <cstddef>
#include <cstdint>

namespace platform::audio {

class Limiter {
public:
    static constexpr std::size_t kWindow = 64; // frames the gain takes to come down (1.5 ms)
    static constexpr std::size_t kLatencyFrames = kWindow - 1;
    static constexpr float kCeiling = 32000.0f; // 16-bit sample scale, about -0.2 dBFS

    explicit Limiter(int sampleRate);

    // Replaces `frames` interleaved stereo frames (16-bit sample scale) with the limited,
    // delayed mix. True when the block was at rest: what it gives then is what came in,
    // within the ceiling, so the caller need not clamp it.
    bool process(float* stereo, std::size_t frames);

private:
    float limitedGain(float wanted);
    // No gain held down in the look-ahead, none to come in `frames`: what comes in goes out
    // as it came, only later, so the gain need not be worked out frame by frame.
    bool atRest(const float* stereo, std::size_t frames) const;
    void passThrough(float* stereo, std::size_t frames);
    // passThrough() once every gain of the look-ahead is exactly 1: then it only delays.
    bool gainsAtOne() const;
    void delay(float* stereo, std::size_t frames);

    // Frames and their wanted gains waiting in the look-ahead, indexed by _at.
    std::array<float, 2 * kWindow> _delayed{};
    std::array<double, kWindow> _gains{};
    // The smallest wanted gain of the look-ahead, kept as a queue of rising minima.
    std::array<std::uint64_t, kWindow> _minimaAt{};
    std::array<float, kWindow> _minima{};
    std::size_t _minimaFirst = 0, _minimaCount = 0;
    std::uint64_t _frame = 0;
    double _released = 1; // the gain after release, before the look-ahead's average (double:
                          // a float release stalls short of 1, its steps below one float step)
    double _gainSum = kWindow;
    double _releaseStep;
};

} // namespace platform::audio
