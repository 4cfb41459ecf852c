/*
 * Adds a stereo reverb tail to a pair of channels in place. process() feeds a quiet mono sum of
 * both into two banks of parallel combs, one per side, then passes each bank's output through that
 * side's all-passes and adds the result to the untouched input. In the line arrays the left
 * channel's come first and the right's follow, which is what the `first` arguments select. Line
 * contents, positions and filter states persist between calls, so a tail carries on into the next
 * block.
 */
#include "platform/audio/Reverb.h"

#include <algorithm>
#include <cmath>

namespace platform::audio {
namespace {

// Mutually prime lengths (in frames at 44.1 kHz) so the combs' echoes never line up
// into an audible pitch.
constexpr std::array<int, Reverb::kCombs> kCombFrames{1117, 1201, 1279, 1361};
constexpr std::array<int, Reverb::kAllPasses> kAllPassFrames{557, 443};
// Lengthens the right channel's lines, so that the two sides echo at different times although both
// are fed the same mono input.
constexpr int kRightSpread = 23;
constexpr float kAllPassGain = 0.5f;
constexpr float kInputGain = 0.25f;

// Rescales a length to keep its duration at other rates: 1117 frames become 559 at 22050 Hz. Never
// below 1, because an empty line would leave the run loops with a count of 0 and no way forward.
std::size_t scaled(int frames, int sampleRate) {
    return static_cast<std::size_t>(std::max(1L, std::lround(frames * sampleRate / 44100.0)));
}

} // namespace

Reverb::Reverb(const ReverbSettings& settings, int sampleRate)
    : _damping(std::clamp(settings.damping, 0.0f, 0.95f)), _mix(settings.mix) {
    for (std::size_t i = 0; i < 2 * kCombs; ++i) {
        const int spread = i < kCombs ? 0 : kRightSpread;
        _combs[i].samples.assign(scaled(kCombFrames[i % kCombs] + spread, sampleRate), 0.0f);
        // Each pass round the comb loses its share of the 60 dB the tail falls in `decay`.
        const double passSeconds = static_cast<double>(_combs[i].samples.size()) / sampleRate;
        // Longer lines go round less often and so lose more per pass, which makes all combs fade
        // together: 1117 frames at 44.1 kHz with a decay of 1 s give about 0.84. The floor of 0.01
        // keeps a zero decay from dividing by zero.
        _feedback[i] = static_cast<float>(std::pow(10.0, -3.0 * passSeconds / std::max(0.01, settings.decay)));
    }
    for (std::size_t i = 0; i < 2 * kAllPasses; ++i) {
        const int spread = i < kAllPasses ? 0 : kRightSpread;
        _allPasses[i].samples.assign(scaled(kAllPassFrames[i % kAllPasses] + spread, sampleRate), 0.0f);
    }
    // With a run no longer than the shortest line, each line wraps at most once within it.
    for (const Line& line : _combs) _run = std::min(_run, line.samples.size());
    for (const Line& line : _allPasses) _run = std::min(_run, line.samples.size());
}

// The four combs of one channel side by side, so their feedback chains overlap in the CPU;
// each frame's delayed samples are summed in comb order.
void Reverb::runCombs(std::size_t first, const float* in, float* sum, std::size_t frames) {
    // The damping is a one-pole low-pass inside the feedback loop, so high frequencies die away
    // sooner than low ones; the two weights add up to 1, leaving the lowest at the gain set by
    // _feedback.
    const float damping = _damping, keep = 1 - _damping;
    std::size_t done = 0;
    while (done < frames) {
        // Up to the next point where one of the lines wraps round.
        std::size_t count = frames - done;
        for (std::size_t c = first; c < first + kCombs; ++c)
            count = std::min(count, _combs[c].samples.size() - _combs[c].at);
        // Four lines are written out by hand here, so a change of kCombs needs this body changed
        // too.
        float* l0 = _combs[first].samples.data() + _combs[first].at;
        float* l1 = _combs[first + 1].samples.data() + _combs[first + 1].at;
        float* l2 = _combs[first + 2].samples.data() + _combs[first + 2].at;
        float* l3 = _combs[first + 3].samples.data() + _combs[first + 3].at;
        float s0 = _store[first], s1 = _store[first + 1], s2 = _store[first + 2], s3 = _store[first + 3];
        const float f0 = _feedback[first], f1 = _feedback[first + 1], f2 = _feedback[first + 2], f3 = _feedback[first + 3];
        for (std::size_t i = 0; i < count; ++i) {
            const float x = in[done + i];
            const float d0 = l0[i], d1 = l1[i], d2 = l2[i], d3 = l3[i];
            s0 = d0 * keep + s0 * damping;
            s1 = d1 * keep + s1 * damping;
            s2 = d2 * keep + s2 * damping;
            s3 = d3 * keep + s3 * damping;
            l0[i] = x + s0 * f0;
            l1[i] = x + s1 * f1;
            l2[i] = x + s2 * f2;
            l3[i] = x + s3 * f3;
            // Takes the delayed samples before damping, and overwrites `sum`, so the caller need
            // not clear it between runs.
            sum[done + i] = ((d0 + d1) + d2) + d3;
        }
        // The filter states lived in locals during the loop; stored back, they carry on in the
        // next piece or the next call.
        _store[first] = s0;
        _store[first + 1] = s1;
        _store[first + 2] = s2;
        _store[first + 3] = s3;
        for (std::size_t c = first; c < first + kCombs; ++c) {
            _combs[c].at += count;
            if (_combs[c].at == _combs[c].samples.size()) _combs[c].at = 0;
        }
        done += count;
    }
}

// One channel's all-passes in series, each over the whole run.
void Reverb::runAllPasses(std::size_t first, float* sum, std::size_t frames) {
    for (std::size_t p = first; p < first + kAllPasses; ++p) {
        Line& line = _allPasses[p];
        std::size_t done = 0;
        while (done < frames) {
            const std::size_t count = std::min(frames - done, line.samples.size() - line.at);
            float* delay = line.samples.data() + line.at;
            float* s = sum + done;
            for (std::size_t i = 0; i < count; ++i) {
                const float delayed = delay[i];
                // The line must take the input before the next statement replaces it with the
                // output. A lone 1.0 comes out as -0.5 at once, 1.0 one line length later, then
                // 0.5, 0.25 and so on.
                delay[i] = s[i] + delayed * kAllPassGain;
                s[i] = delayed - s[i] * kAllPassGain;
            }
            line.at += count;
            if (line.at == line.samples.size()) line.at = 0;
            done += count;
        }
    }
}

void Reverb::process(std::span<float> left, std::span<float> right) {
    // Frames of the longer span beyond the shorter one's end are left as they are.
    const std::size_t frames = std::min(left.size(), right.size());
    std::array<float, kMaxRun> in{}, sumL{}, sumR{};
    for (std::size_t at = 0; at < frames; at += _run) {
        const std::size_t n = std::min(_run, frames - at);
        // Both channels are read for the whole run before the wet signal is added to them below.
        // Left and right at 0.8 each feed the combs 0.2.
        for (std::size_t i = 0; i < n; ++i) in[i] = 0.5f * kInputGain * (left[at + i] + right[at + i]);
        runCombs(0, in.data(), sumL.data(), n);
        runCombs(kCombs, in.data(), sumR.data(), n);
        runAllPasses(0, sumL.data(), n);
        runAllPasses(kAllPasses, sumR.data(), n);
        for (std::size_t i = 0; i < n; ++i) {
            left[at + i] += _mix * sumL[i];
            right[at + i] += _mix * sumR[i];
        }
    }
}

} // namespace platform::audio
