/*
 * Runs one-pole filters, a DC blocker and a feedback echo over float buffers in place. Each
 * process() loads its state into locals, carries it through the frames and stores it back, which
 * is what lets the next block continue without a seam. The free functions at the end build a fresh
 * filter for one buffer and drop its state, so they suit whole signals, not successive blocks.
 */
#include "platform/audio/Filters.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::audio::filters {
namespace {

constexpr float kDcPole = 0.998f;
constexpr float kEchoDarkening = 0.35f;
constexpr std::size_t kSweepStride = 32; // frames between cutoff updates of a sweep

// The share of the gap to the input that a one-pole low-pass closes each frame: 1000 Hz at 44100
// frames a second gives 1 - exp(-0.1425), about 0.133.
float coefficient(double cutoffHz, int rate) {
    return static_cast<float>(1 - std::exp(-2 * std::numbers::pi * cutoffHz / rate));
}

} // namespace

// The ratio is applied once per stride, so its exponent is the stride's share of the voice: 8000
// to 2000 Hz over 64 frames gives 0.25^(32/64) = 0.5. A zero or equal target gives 1, a steady
// cutoff.
LowPassSweep::LowPassSweep(float fromHz, float toHz, std::size_t frames, int rate)
    : _rate(rate), _cutoff(fromHz),
      _strideRatio(toHz > 0 && fromHz > 0 && toHz != fromHz
                       ? std::pow(static_cast<double>(toHz) / fromHz,
                                  static_cast<double>(kSweepStride) / static_cast<double>(std::max<std::size_t>(1, frames)))
                       : 1) {}

void LowPassSweep::process(std::span<float> signal) {
    std::size_t i = 0;
    while (i < signal.size()) {
        // Strides are counted from the voice's start, not the block's, so block sizes cannot shift
        // the cutoff updates. After a block of 20 frames, the next one runs 12 before updating.
        const std::size_t intoStride = _done % kSweepStride;
        if (intoStride == 0) {
            // The first stride must use the starting cutoff as it is, hence no step at frame 0.
            if (_done > 0) _cutoff *= _strideRatio;
            _a = coefficient(_cutoff, _rate);
        }
        const std::size_t end = std::min(signal.size(), i + (kSweepStride - intoStride));
        const float a = _a;
        float state = _state;
        _done += end - i;
        for (; i < end; ++i) {
            state += a * (signal[i] - state);
            signal[i] = state;
        }
        _state = state;
    }
}

HighPass::HighPass(float cutoffHz, int rate) : _a(coefficient(cutoffHz, rate)) {}

void HighPass::process(std::span<float> signal) {
    const float a = _a;
    float state = _state;
    for (float& x : signal) {
        // The state follows the low-pass of the input; taking it away leaves the highs.
        state += a * (x - state);
        x -= state;
    }
    _state = state;
}

StereoLowPass::StereoLowPass(float cutoffHz, int rate) : _a(coefficient(cutoffHz, rate)) {}

void StereoLowPass::process(std::span<float> left, std::span<float> right) {
    const float a = _a;
    float l = _l, r = _r;
    // Stops at the shorter span; extra frames in the longer one stay unfiltered.
    for (std::size_t i = 0; i < left.size() && i < right.size(); ++i) {
        l += a * (left[i] - l);
        r += a * (right[i] - r);
        left[i] = l;
        right[i] = r;
    }
    _l = l;
    _r = r;
}

StereoHighPass::StereoHighPass(float cutoffHz, int rate) : _a(coefficient(cutoffHz, rate)) {}

void StereoHighPass::process(std::span<float> left, std::span<float> right) {
    const float a = _a;
    float l = _l, r = _r;
    for (std::size_t i = 0; i < left.size() && i < right.size(); ++i) {
        l += a * (left[i] - l);
        r += a * (right[i] - r);
        left[i] -= l;
        right[i] -= r;
    }
    _l = l;
    _r = r;
}

void DcBlocker::process(std::span<float> left, std::span<float> right) {
    float inL = _inL, outL = _outL, inR = _inR, outR = _outR;
    for (std::size_t i = 0; i < left.size() && i < right.size(); ++i) {
        // A constant input adds nothing after its first frame, so the output shrinks by 0.998 a
        // frame, to about 37% after 500. The raw input must be saved before the buffer is
        // overwritten, since the next difference needs it.
        outL = left[i] - inL + kDcPole * outL;
        outR = right[i] - inR + kDcPole * outR;
        inL = left[i];
        inR = right[i];
        left[i] = outL;
        right[i] = outR;
    }
    _inL = inL;
    _outL = outL;
    _inR = inR;
    _outR = outR;
}

// A line's length is its delay; at least one slot keeps the first read and write within it.
Echo::Echo(std::size_t leftDelay, std::size_t rightDelay, float feedback, float mix)
    : _lineL(std::max<std::size_t>(1, leftDelay), 0.0f), _lineR(std::max<std::size_t>(1, rightDelay), 0.0f),
      _feedback(feedback), _mix(mix) {}

void Echo::process(std::span<float> left, std::span<float> right) {
    float* dl = _lineL.data();
    float* dr = _lineR.data();
    const std::size_t leftDelay = _lineL.size(), rightDelay = _lineR.size();
    std::size_t atL = _atL, atR = _atR;
    float darkL = _darkL, darkR = _darkR;
    const float feedback = _feedback, mix = _mix;
    for (std::size_t i = 0; i < left.size() && i < right.size(); ++i) {
        // Each slot is read before it is rewritten, so a sample returns exactly one line length
        // later.
        const float delayedL = dl[atL], delayedR = dr[atR];
        darkL += (1 - kEchoDarkening) * (delayedL - darkL);
        darkR += (1 - kEchoDarkening) * (delayedR - darkR);
        // Only the fed-back signal is darkened; the mix below takes the delayed sample as it is.
        // With feedback 0.5, an impulse of 1 first returns undarkened, while 0.5 * 0.65 = 0.325
        // goes back into the line.
        dl[atL] = left[i] + feedback * darkL;
        dr[atR] = right[i] + feedback * darkR;
        atL = atL + 1 == leftDelay ? 0 : atL + 1;
        atR = atR + 1 == rightDelay ? 0 : atR + 1;
        left[i] += mix * delayedL;
        right[i] += mix * delayedR;
    }
    _atL = atL;
    _atR = atR;
    _darkL = darkL;
    _darkR = darkR;
}

void lowPassSweep(std::span<float> signal, float fromHz, float toHz, int rate) {
    LowPassSweep(fromHz, toHz, signal.size(), rate).process(signal);
}

void lowPass(std::span<float> left, std::span<float> right, float cutoffHz, int rate) {
    StereoLowPass(cutoffHz, rate).process(left, right);
}

void highPass(std::span<float> signal, float cutoffHz, int rate) { HighPass(cutoffHz, rate).process(signal); }

void highPass(std::span<float> left, std::span<float> right, float cutoffHz, int rate) {
    StereoHighPass(cutoffHz, rate).process(left, right);
}

void blockDc(std::span<float> left, std::span<float> right) { DcBlocker().process(left, right); }

void echo(std::span<float> left, std::span<float> right, std::size_t leftDelay, std::size_t rightDelay,
          float feedback, float mix) {
    // Zero on either side means no echo at all; the constructor would raise it to one frame.
    if (leftDelay == 0 || rightDelay == 0) return;
    Echo(leftDelay, rightDelay, feedback, mix).process(left, right);
}

} // namespace platform::audio::filters
