#include "platform/audio/Reverb.h"

#include <algorithm>
#include <cmath>

namespace platform::audio {
namespace {

// Mutually prime lengths (in frames at 44.1 kHz) so the combs' echoes never line up
// into an audible pitch.
constexpr std::array<int, Reverb::kCombs> kCombFrames{1117, 1201, 1279, 1361};
constexpr std::array<int, Reverb::kAllPasses> kAllPassFrames{557, 443};
constexpr int kRightSpread = 23;
constexpr float kAllPassGain = 0.5f;
constexpr float kInputGain = 0.25f;

std::size_t scaled(int frames, int sampleRate) {
    return static_cast<std::size_t>(std::max(1L, std::lround(frames * sampleRate / 44100.0)));
}

// One line's state held in locals while a buffer runs through it: kept in members, it
// would be reloaded after every write through the lines' float pointers.
struct Tap {
    float* samples;
    std::size_t size, at;

    float read() const { return samples[at]; }
    void write(float x) {
        samples[at] = x;
        at = at + 1 == size ? 0 : at + 1;
    }
};

} // namespace

Reverb::Reverb(const ReverbSettings& settings, int sampleRate)
    : _damping(std::clamp(settings.damping, 0.0f, 0.95f)), _mix(settings.mix) {
    for (std::size_t i = 0; i < 2 * kCombs; ++i) {
        const int spread = i < kCombs ? 0 : kRightSpread;
        _combs[i].samples.assign(scaled(kCombFrames[i % kCombs] + spread, sampleRate), 0.0f);
        // Each pass round the comb loses its share of the 60 dB the tail falls in `decay`.
        const double passSeconds = static_cast<double>(_combs[i].samples.size()) / sampleRate;
        _feedback[i] = static_cast<float>(std::pow(10.0, -3.0 * passSeconds / std::max(0.01, settings.decay)));
    }
    for (std::size_t i = 0; i < 2 * kAllPasses; ++i) {
        const int spread = i < kAllPasses ? 0 : kRightSpread;
        _allPasses[i].samples.assign(scaled(kAllPassFrames[i % kAllPasses] + spread, sampleRate), 0.0f);
    }
}

void Reverb::process(std::span<float> left, std::span<float> right) {
    std::array<Tap, 2 * kCombs> combs{};
    for (std::size_t i = 0; i < combs.size(); ++i)
        combs[i] = {_combs[i].samples.data(), _combs[i].samples.size(), _combs[i].at};
    std::array<Tap, 2 * kAllPasses> passes{};
    for (std::size_t i = 0; i < passes.size(); ++i)
        passes[i] = {_allPasses[i].samples.data(), _allPasses[i].samples.size(), _allPasses[i].at};
    std::array<float, 2 * kCombs> store = _store;
    const std::array<float, 2 * kCombs> feedback = _feedback;
    const float damping = _damping, mix = _mix;
    for (std::size_t i = 0; i < left.size() && i < right.size(); ++i) {
        const float in = 0.5f * kInputGain * (left[i] + right[i]);
        std::array<float, 2> sum{0, 0};
        for (std::size_t c = 0; c < combs.size(); ++c) {
            const float delayed = combs[c].read();
            store[c] = delayed * (1 - damping) + store[c] * damping;
            combs[c].write(in + store[c] * feedback[c]);
            sum[c / kCombs] += delayed;
        }
        for (std::size_t p = 0; p < passes.size(); ++p) {
            float& s = sum[p / kAllPasses];
            const float delayed = passes[p].read();
            passes[p].write(s + delayed * kAllPassGain);
            s = delayed - s * kAllPassGain;
        }
        left[i] += mix * sum[0];
        right[i] += mix * sum[1];
    }
    for (std::size_t i = 0; i < combs.size(); ++i) _combs[i].at = combs[i].at;
    for (std::size_t i = 0; i < passes.size(); ++i) _allPasses[i].at = passes[i].at;
    _store = store;
}

} // namespace platform::audio
