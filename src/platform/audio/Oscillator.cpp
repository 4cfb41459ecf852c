/*
 * Generates a voice's samples from a 32-bit phase that wraps round once per cycle. The constructor
 * turns frequencies into phase increments per frame; render() picks the wave's shape and passes it
 * through runVoice() to run(), which steps the phase and calls the shape for each frame. Phase,
 * increment, noise state and the count of frames done persist between calls, so consecutive blocks
 * join without a seam. The two wave tables are shared by all oscillators.
 */
#include "platform/audio/Oscillator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace platform::audio {
namespace {

constexpr int kTableBits = 12;
constexpr std::size_t kTableSize = std::size_t{1} << kTableBits;
constexpr int kFracBits = 32 - kTableBits;
constexpr float kFracScale = 1.0f / static_cast<float>(1u << kFracBits);
constexpr double kPhaseUnit = 4294967296.0; // one cycle of the 32-bit phase
constexpr float kSquareSoftness = 4.0f;     // tanh drive: higher is squarer, and harsher

using Table = std::array<float, kTableSize + 1>;

// Tables are built once; function-local statics make that safe from any thread.
const Table& sineTable() {
    static const Table table = [] {
        Table t{};
        // Runs to kTableSize inclusive: the extra entry lets lookup() read index + 1 at the top
        // index, 4095, without leaving the table.
        for (std::size_t i = 0; i <= kTableSize; ++i)
            t[i] = static_cast<float>(std::sin(2 * std::numbers::pi * static_cast<double>(i) / kTableSize));
        return t;
    }();
    return table;
}

// A square with rounded edges: tanh of a sine, so its upper harmonics fall away quickly.
const Table& softSquareTable() {
    static const Table table = [] {
        Table t{};
        const Table& sine = sineTable();
        // Dividing by the tanh of the drive brings the peaks back to 1; undivided they would reach
        // about 0.9993.
        for (std::size_t i = 0; i <= kTableSize; ++i)
            t[i] = std::tanh(kSquareSoftness * sine[i]) / std::tanh(kSquareSoftness);
        return t;
    }();
    return table;
}

float lookup(const Table& table, std::uint32_t phase) {
    // The top 12 bits pick the entry and the low 20 blend towards the next: phase 0x40080000 gives
    // index 1024 and frac 0.5.
    const std::uint32_t index = phase >> kFracBits;
    const float frac = static_cast<float>(phase & ((1u << kFracBits) - 1)) * kFracScale;
    return table[index] + (table[index + 1] - table[index]) * frac;
}

// Softens the saw's jump over one sample so it does not alias into a buzz.
float polyBlep(float t, float dt) {
    // The correction is -1 right at the wrap and nears +1 just before it, so 2t - 1 less the
    // correction meets at 0 from both sides. With dt 0 neither branch is taken, so nothing divides
    // by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

} // namespace

Oscillator::Oscillator(const Voice& voice, std::size_t frames, int rate, std::size_t voiceIndex)
    : _wave(voice.wave), _pair(voice.detune > 0 && voice.wave != Wave::Noise),
      _noise(voice.seed * 2654435761u + static_cast<std::uint32_t>(voiceIndex) + 1) {
    // Xorshift never leaves state 0, which would make the noise silent.
    if (_noise == 0) _noise = 1;
    const double nyquistGuard = 0.45 * rate;
    const double from = std::clamp<double>(voice.frequency, 0.0, nyquistGuard);
    const double increment = from / rate * kPhaseUnit;
    if (voice.endFrequency > 0 && from > 0) {
        const double to = std::clamp<double>(voice.endFrequency, 1.0, nyquistGuard);
        const double glide = voice.glide > 0 ? voice.glide : voice.hold;
        // Without a glide time of its own the pitch moves over the hold. At least one frame, since
        // the ratio below divides by this count.
        _glideFrames = std::clamp<std::size_t>(static_cast<std::size_t>(glide * rate), 1, std::max<std::size_t>(1, frames));
        // An equal factor per frame moves the pitch evenly in octaves: 220 to 880 Hz over 100
        // frames multiplies by 4^(1/100), about 1.014.
        _ratio = std::pow(to / from, 1.0 / static_cast<double>(_glideFrames));
    }
    _sharp.increment = increment;
    if (_pair) {
        // The detune, in cents, is split half up and half down: 1200 gives a spread of about
        // 1.414, so the pair lies an octave apart.
        const double spread = std::pow(2.0, voice.detune / 2400.0);
        _sharp.increment = increment * spread;
        _flat.increment = increment / spread;
    }
}

// Writes (or, for the second oscillator of a detuned pair, adds) one oscillator.
template <bool Add, typename Shape>
void Oscillator::run(Phase& p, std::span<float> out, float gain, Shape shape) const {
    std::uint32_t phase = p.phase;
    double increment = p.increment;
    std::size_t i = 0;
    // The glide is measured from the voice's start through _done, not from this block's, so it may
    // end in the middle of any block. With no glide _glideFrames is 0 and the loop is skipped.
    for (; i < out.size() && _done + i < _glideFrames; ++i) {
        const auto step = static_cast<std::uint32_t>(increment);
        out[i] = (Add ? out[i] : 0.0f) + gain * shape(phase, step);
        phase += step;
        increment *= _ratio;
    }
    const auto step = static_cast<std::uint32_t>(increment);
    for (; i < out.size(); ++i) {
        out[i] = (Add ? out[i] : 0.0f) + gain * shape(phase, step);
        phase += step;
    }
    p.phase = phase;
    p.increment = increment;
}

template <typename Shape> void Oscillator::runVoice(std::span<float> out, Shape shape) {
    if (!_pair) {
        run<false>(_sharp, out, 1.0f, shape);
        return;
    }
    // The first pass overwrites whatever `out` held and the second adds to it, so the order
    // matters; half gain each keeps the pair within a single oscillator's range.
    run<false>(_sharp, out, 0.5f, shape);
    run<true>(_flat, out, 0.5f, shape);
}

void Oscillator::render(std::span<float> out) {
    switch (_wave) {
    case Wave::Sine:
        runVoice(out, [&table = sineTable()](std::uint32_t p, std::uint32_t) { return lookup(table, p); });
        break;
    case Wave::Square:
        runVoice(out, [&table = softSquareTable()](std::uint32_t p, std::uint32_t) { return lookup(table, p); });
        break;
    case Wave::Triangle:
        runVoice(out, [](std::uint32_t p, std::uint32_t) {
            const float t = static_cast<float>(p) / static_cast<float>(kPhaseUnit);
            return t < 0.5f ? 4 * t - 1 : 3 - 4 * t;
        });
        break;
    case Wave::Saw:
        runVoice(out, [](std::uint32_t p, std::uint32_t step) {
            const float t = static_cast<float>(p) / static_cast<float>(kPhaseUnit);
            const float dt = static_cast<float>(step) / static_cast<float>(kPhaseUnit);
            return 2 * t - 1 - polyBlep(t, dt);
        });
        break;
    case Wave::Noise: {
        // xorshift32: cheap, and the same seed always gives the same hiss.
        std::uint32_t& state = _noise;
        // The state is captured by reference so that the next block carries on the sequence
        // instead of repeating it.
        run<false>(_sharp, out, 1.0f, [&state](std::uint32_t, std::uint32_t) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            return static_cast<float>(static_cast<std::int32_t>(state)) / 2147483648.0f;
        });
        break;
    }
    }
    // Advanced only after both oscillators of a pair have run, as each reads _done to place itself
    // in the glide.
    _done += out.size();
}

} // namespace platform::audio
