#include "platform/audio/Limiter.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace platform::audio {
namespace {
constexpr double kReleaseSeconds = 0.05;
// Closer to the wanted gain than this, the release has arrived and the mix passes exactly
// as it came again.
constexpr double kArrived = 1e-7;
} // namespace

Limiter::Limiter(int sampleRate)
    : _releaseStep(1.0 - std::exp(-1.0 / (kReleaseSeconds * std::max(sampleRate, 1)))) {
    _gains.fill(1.0);
}

// The gain for the frame leaving the look-ahead now, given the wanted gain of the frame
// entering it. Every gain averaged here is at most the smallest wanted gain of a window
// that holds the leaving frame, so that frame never exceeds the ceiling; averaging over the
// whole window turns each step down into a ramp as long as the look-ahead.
float Limiter::limitedGain(float wanted) {
    const std::size_t at = static_cast<std::size_t>(_frame % kWindow);
    if (_minimaCount > 0 && _minimaAt[_minimaFirst] + kWindow <= _frame) {
        _minimaFirst = (_minimaFirst + 1) % kWindow;
        --_minimaCount;
    }
    while (_minimaCount > 0 && _minima[(_minimaFirst + _minimaCount - 1) % kWindow] >= wanted) --_minimaCount;
    const std::size_t last = (_minimaFirst + _minimaCount) % kWindow;
    _minima[last] = wanted;
    _minimaAt[last] = _frame;
    ++_minimaCount;
    const double windowMin = _minima[_minimaFirst];

    if (windowMin < _released || windowMin - _released < kArrived) _released = windowMin;
    else _released += (windowMin - _released) * _releaseStep;

    _gainSum += _released - _gains[at];
    _gains[at] = _released;
    // Sums taken afresh now and then, so rounding never builds up over hours of play.
    if (at == kWindow - 1) _gainSum = std::accumulate(_gains.begin(), _gains.end(), 0.0);
    ++_frame;
    return static_cast<float>(_gainSum / static_cast<double>(kWindow));
}

bool Limiter::atRest(const float* stereo, std::size_t frames) const {
    if (_released != 1.0 || (_minimaCount > 0 && _minima[_minimaFirst] < 1.0f)) return false;
    // Whether any sample is over, not the peak: an or of comparisons vectorises.
    int over = 0;
    for (std::size_t i = 0; i < 2 * frames; ++i) over |= static_cast<int>(std::abs(stereo[i]) > kCeiling);
    return over == 0;
}

bool Limiter::gainsAtOne() const {
    return _gainSum == static_cast<double>(kWindow) &&
           std::all_of(_gains.begin(), _gains.end(), [](double gain) { return gain == 1.0; });
}

// Frame f of the mix sits in the look-ahead at f % kWindow and leaves it kLatencyFrames
// later: the frames that leave in this block are the look-ahead's oldest, then the block's
// own first ones.
void Limiter::delay(float* stereo, std::size_t frames) {
    std::array<float, 2 * kWindow> newest{};
    const std::size_t kept = std::min(frames, kWindow);
    std::copy_n(stereo + 2 * (frames - kept), 2 * kept, newest.begin());
    if (frames > kLatencyFrames)
        std::copy_backward(stereo, stereo + 2 * (frames - kLatencyFrames), stereo + 2 * frames);
    for (std::size_t i = 0; i < std::min(frames, kLatencyFrames); ++i) {
        const std::size_t leaving = static_cast<std::size_t>((_frame + i + 1) % kWindow);
        stereo[2 * i] = _delayed[2 * leaving];
        stereo[2 * i + 1] = _delayed[2 * leaving + 1];
    }
    for (std::size_t i = 0; i < kept; ++i) {
        const std::size_t at = static_cast<std::size_t>((_frame + frames - kept + i) % kWindow);
        _delayed[2 * at] = newest[2 * i];
        _delayed[2 * at + 1] = newest[2 * i + 1];
    }
    _frame += frames;
}

// What limitedGain() does while every wanted gain is 1: the release stays at 1, and the
// look-ahead's smallest wanted gain is the newest frame's 1.
void Limiter::passThrough(float* stereo, std::size_t frames) {
    if (gainsAtOne()) {
        delay(stereo, frames);
    } else {
        for (std::size_t i = 0; i < frames; ++i) {
            const std::size_t at = static_cast<std::size_t>(_frame % kWindow);
            const std::size_t leaving = (at + 1) % kWindow;
            _delayed[2 * at] = stereo[2 * i];
            _delayed[2 * at + 1] = stereo[2 * i + 1];
            _gainSum += 1.0 - _gains[at];
            _gains[at] = 1.0;
            if (at == kWindow - 1) _gainSum = std::accumulate(_gains.begin(), _gains.end(), 0.0);
            ++_frame;
            const auto gain = static_cast<float>(_gainSum / static_cast<double>(kWindow));
            stereo[2 * i] = _delayed[2 * leaving] * gain;
            stereo[2 * i + 1] = _delayed[2 * leaving + 1] * gain;
        }
    }
    if (frames == 0) return;
    _minimaFirst = 0;
    _minimaCount = 1;
    _minima[0] = 1.0f;
    _minimaAt[0] = _frame - 1;
}

bool Limiter::process(float* stereo, std::size_t frames) {
    if (atRest(stereo, frames)) {
        passThrough(stereo, frames);
        return true;
    }
    for (std::size_t i = 0; i < frames; ++i) {
        float& left = stereo[2 * i];
        float& right = stereo[2 * i + 1];
        const float peak = std::max(std::abs(left), std::abs(right));
        const float wanted = peak > kCeiling ? kCeiling / peak : 1.0f;
        const std::size_t at = static_cast<std::size_t>(_frame % kWindow);
        const std::size_t leaving = (at + 1) % kWindow;
        _delayed[2 * at] = left;
        _delayed[2 * at + 1] = right;
        const float gain = limitedGain(wanted);
        left = _delayed[2 * leaving] * gain;
        right = _delayed[2 * leaving + 1] * gain;
    }
    return false;
}

} // namespace platform::audio
