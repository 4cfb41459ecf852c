#include "platform/audio/Filters.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::audio::filters {
namespace {

constexpr float kDcPole = 0.998f;
constexpr float kEchoDarkening = 0.35f;
constexpr std::size_t kSweepStride = 32; // frames between cutoff updates of a sweep

float coefficient(double cutoffHz, int rate) {
    return static_cast<float>(1 - std::exp(-2 * std::numbers::pi * cutoffHz / rate));
}

} // namespace

void lowPassSweep(std::span<float> signal, float fromHz, float toHz, int rate) {
    const bool sweeping = toHz > 0 && fromHz > 0 && toHz != fromHz;
    const double strideRatio =
        sweeping ? std::pow(static_cast<double>(toHz) / fromHz,
                            static_cast<double>(kSweepStride) / static_cast<double>(std::max<std::size_t>(1, signal.size())))
                 : 1;
    double cutoff = fromHz;
    float state = 0;
    for (std::size_t at = 0; at < signal.size(); at += kSweepStride) {
        const float a = coefficient(cutoff, rate);
        const std::size_t end = std::min(signal.size(), at + kSweepStride);
        for (std::size_t i = at; i < end; ++i) {
            state += a * (signal[i] - state);
            signal[i] = state;
        }
        cutoff *= strideRatio;
    }
}

void lowPass(std::span<float> left, std::span<float> right, float cutoffHz, int rate) {
    const float a = coefficient(cutoffHz, rate);
    float l = 0, r = 0;
    for (std::size_t i = 0; i < left.size() && i < right.size(); ++i) {
        l += a * (left[i] - l);
        r += a * (right[i] - r);
        left[i] = l;
        right[i] = r;
    }
}

void highPass(std::span<float> signal, float cutoffHz, int rate) {
    const float a = coefficient(cutoffHz, rate);
    float state = 0;
    for (float& x : signal) {
        state += a * (x - state);
        x -= state;
    }
}

void highPass(std::span<float> left, std::span<float> right, float cutoffHz, int rate) {
    const float a = coefficient(cutoffHz, rate);
    float l = 0, r = 0;
    for (std::size_t i = 0; i < left.size() && i < right.size(); ++i) {
        l += a * (left[i] - l);
        r += a * (right[i] - r);
        left[i] -= l;
        right[i] -= r;
    }
}

void blockDc(std::span<float> left, std::span<float> right) {
    float inL = 0, outL = 0, inR = 0, outR = 0;
    for (std::size_t i = 0; i < left.size() && i < right.size(); ++i) {
        outL = left[i] - inL + kDcPole * outL;
        outR = right[i] - inR + kDcPole * outR;
        inL = left[i];
        inR = right[i];
        left[i] = outL;
        right[i] = outR;
    }
}

void echo(std::span<float> left, std::span<float> right, std::size_t leftDelay, std::size_t rightDelay,
          float feedback, float mix) {
    if (leftDelay == 0 || rightDelay == 0) return;
    std::vector<float> lineL(leftDelay, 0.0f), lineR(rightDelay, 0.0f);
    float* dl = lineL.data();
    float* dr = lineR.data();
    std::size_t atL = 0, atR = 0;
    float darkL = 0, darkR = 0;
    for (std::size_t i = 0; i < left.size() && i < right.size(); ++i) {
        const float delayedL = dl[atL], delayedR = dr[atR];
        darkL += (1 - kEchoDarkening) * (delayedL - darkL);
        darkR += (1 - kEchoDarkening) * (delayedR - darkR);
        dl[atL] = left[i] + feedback * darkL;
        dr[atR] = right[i] + feedback * darkR;
        atL = atL + 1 == leftDelay ? 0 : atL + 1;
        atR = atR + 1 == rightDelay ? 0 : atR + 1;
        left[i] += mix * delayedL;
        right[i] += mix * delayedR;
    }
}

} // namespace platform::audio::filters
