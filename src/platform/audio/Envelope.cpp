#include "platform/audio/Envelope.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform::audio {
namespace {

std::size_t toFrames(double seconds, int sampleRate) {
    return seconds > 0 ? static_cast<std::size_t>(std::lround(seconds * sampleRate)) : 0;
}

// Exponential rates chosen so each segment has covered 99% of its way at its nominal time.
constexpr double kSettle = 4.6;
constexpr std::size_t kLanes = 8;

float stepFor(std::size_t frames) {
    return frames > 0 ? static_cast<float>(std::exp(-kSettle / static_cast<double>(frames))) : 0.0f;
}

// Multiplies out[from, to) by base + start * step^(i - from) and returns the value the
// exponential has reached at `to`. Runs kLanes independent chains, each stepping by
// step^kLanes, so the multiplications do not wait on one another.
float applyExponential(std::span<float> out, std::size_t from, std::size_t to, float base, float start,
                       float step) {
    std::array<float, kLanes> lane{};
    float power = start;
    for (float& value : lane) {
        value = power;
        power *= step;
    }
    const float laneStep = std::pow(step, static_cast<float>(kLanes));
    std::size_t i = from;
    for (; i + kLanes <= to; i += kLanes) {
        for (std::size_t k = 0; k < kLanes; ++k) {
            out[i + k] *= base + lane[k];
            lane[k] *= laneStep;
        }
    }
    float value = lane[0];
    for (; i < to; ++i) {
        out[i] *= base + value;
        value *= step;
    }
    return value;
}

} // namespace

std::size_t Envelope::frames(double hold, int sampleRate) const {
    return toFrames(hold, sampleRate) + toFrames(release, sampleRate);
}

void Envelope::render(std::span<float> out, double hold, int sampleRate) const {
    std::fill(out.begin(), out.end(), 1.0f);
    apply(out, hold, sampleRate);
}

void Envelope::apply(std::span<float> out, double hold, int sampleRate) const {
    const std::size_t gate = std::min(toFrames(hold, sampleRate), out.size());
    const std::size_t attackFrames = std::max<std::size_t>(1, toFrames(attack, sampleRate));
    const float sustainLevel = std::clamp(sustain, 0.0f, 1.0f);
    const std::size_t attackEnd = std::min(gate, attackFrames);
    for (std::size_t i = 0; i < attackEnd; ++i) out[i] *= static_cast<float>(i) / static_cast<float>(attackFrames);
    float level = attackEnd > 0 ? static_cast<float>(attackEnd - 1) / static_cast<float>(attackFrames) : 0.0f;
    if (gate > attackEnd) {
        const float above = applyExponential(out, attackEnd, gate, sustainLevel, 1 - sustainLevel,
                                             stepFor(toFrames(decay, sampleRate)));
        level = sustainLevel + above;
    }
    // The release falls exponentially and, multiplied by a linear ramp, lands on zero.
    const std::size_t releaseFrames = toFrames(release, sampleRate);
    const std::size_t end = std::min(out.size(), gate + releaseFrames);
    if (end > gate) {
        const float rampStep = 1.0f / static_cast<float>(releaseFrames);
        for (std::size_t i = gate; i < end; ++i) out[i] *= 1 - static_cast<float>(i - gate) * rampStep;
        applyExponential(out, gate, end, 0.0f, level, stepFor(releaseFrames));
    }
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(end), out.end(), 0.0f);
}

} // namespace platform::audio
