#pragma once
// Filters: the synth's signal operations on float buffers, in place. Stereo versions run
// both channels in one pass, so the two channels' feedback chains overlap in the CPU.
// Pure functions on the caller's buffers; any thread.
#include <cstddef>
#include <span>
#include <vector>

namespace platform::audio::filters {

// One-pole low-pass whose cutoff moves exponentially from `fromHz` to `toHz` over the
// buffer (toHz 0 = steady).
void lowPassSweep(std::span<float> signal, float fromHz, float toHz, int rate);

void lowPass(std::span<float> left, std::span<float> right, float cutoffHz, int rate);
void highPass(std::span<float> signal, float cutoffHz, int rate);
void highPass(std::span<float> left, std::span<float> right, float cutoffHz, int rate);

// Removes DC and sub-audio drift (a ~14 Hz high-pass).
void blockDc(std::span<float> left, std::span<float> right);

// Feedback delay: each repeat `feedback` times the last and darker; the right side's
// delay may differ for width.
void echo(std::span<float> left, std::span<float> right, std::size_t leftDelay, std::size_t rightDelay,
          float feedback, float mix);

} // namespace platform::audio::filters
