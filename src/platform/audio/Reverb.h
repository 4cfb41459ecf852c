#pragma once
// Reverb: a small diffuse room tail for synthesized clips (parallel damped combs into
// series all-passes, one network per channel with slightly different lengths for
// width). Owned by whoever renders; one thread at a time.
#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "platform/audio/SynthRecipe.h"

namespace platform::audio {

class Reverb {
public:
    static constexpr std::size_t kCombs = 4;    // per channel
    static constexpr std::size_t kAllPasses = 2; // per channel

    Reverb(const ReverbSettings& settings, int sampleRate);

    // Adds the room's tail to the planar stereo signal in place.
    void process(std::span<float> left, std::span<float> right);

private:
    struct Line {
        std::vector<float> samples;
        std::size_t at = 0;
    };

    // Frames run through at a time: no longer than the shortest line, so what a run reads
    // from a line was written before the run began, and each comb and all-pass can take the
    // whole run in one loop.
    static constexpr std::size_t kMaxRun = 256;

    void runCombs(std::size_t first, const float* in, float* sum, std::size_t frames);
    void runAllPasses(std::size_t first, float* sum, std::size_t frames);

    // Combs and all-passes of both channels: left ones first, then right ones.
    std::array<Line, 2 * kCombs> _combs;
    std::array<float, 2 * kCombs> _feedback{}, _store{};
    std::array<Line, 2 * kAllPasses> _allPasses;
    float _damping, _mix;
    std::size_t _run = kMaxRun;
};

} // namespace platform::audio
