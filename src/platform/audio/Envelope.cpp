#include "platform/audio/Envelope.h"

#include <algorithm>
#include <cmath>

namespace platform::audio {
namespace {

std::size_t toFrames(double seconds, int sampleRate) {
    return seconds > 0 ? static_cast<std::size_t>(std::lround(seconds * sampleRate)) : 0;
}

// Exponential rates chosen so each segment has covered 99% of its way at its nominal time.
constexpr double kSettle = 4.6;

float stepFor(std::size_t frames) {
    return frames > 0 ? static_cast<float>(std::exp(-kSettle / static_cast<double>(frames))) : 0.0f;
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
    EnvelopeCursor(*this, hold, sampleRate, out.size()).apply(out);
}

EnvelopeCursor::EnvelopeCursor(const Envelope& envelope, double hold, int sampleRate, std::size_t frames)
    : _attackFrames(std::max<std::size_t>(1, toFrames(envelope.attack, sampleRate))),
      _attackEnd(0), _gate(std::min(toFrames(hold, sampleRate), frames)), _end(0),
      _sustain(std::clamp(envelope.sustain, 0.0f, 1.0f)), _releaseStep(0),
      _releaseFrames(toFrames(envelope.release, sampleRate)) {
    _attackEnd = std::min(_gate, _attackFrames);
    _end = std::min(frames, _gate + _releaseFrames);
    _releaseStep = _releaseFrames > 0 ? 1.0f / static_cast<float>(_releaseFrames) : 0.0f;
    _exp.start(_attackEnd, _gate, _sustain, 1 - _sustain, stepFor(toFrames(envelope.decay, sampleRate)));
}

void EnvelopeCursor::Exponential::start(std::size_t begin, std::size_t end, float baseLevel, float first,
                                        float stepBy) {
    float power = first;
    for (float& chain : lane) {
        chain = power;
        power *= stepBy;
    }
    laneStep = std::pow(stepBy, static_cast<float>(kLanes));
    step = stepBy;
    base = baseLevel;
    from = begin;
    to = std::max(begin, end);
    whole = from + (to - from) / kLanes * kLanes;
    value = 0;
}

// Multiplies x[0, count), the frames from `at` on, by the exponential; with a ramp step,
// first by the ramp that falls from 1 at rampFrom by rampStep a frame.
void EnvelopeCursor::Exponential::apply(float* x, std::size_t at, std::size_t count, float rampStep,
                                        std::size_t rampFrom) {
    const auto ramp = [&](std::size_t frame) {
        return rampStep > 0 ? 1 - static_cast<float>(frame - rampFrom) * rampStep : 1.0f;
    };
    std::size_t i = 0;
    // Frames in the lanes: one at a time to the start of a group, then whole groups.
    std::size_t k = at < whole ? (at - from) % kLanes : 0;
    for (; i < count && at + i < whole && k != 0; ++i) {
        if (rampStep > 0) x[i] *= ramp(at + i);
        x[i] *= base + lane[k];
        lane[k] *= laneStep;
        k = k + 1 == kLanes ? 0 : k + 1;
    }
    for (; i + kLanes <= count && at + i + kLanes <= whole; i += kLanes) {
        if (rampStep > 0)
            for (std::size_t j = 0; j < kLanes; ++j) x[i + j] *= ramp(at + i + j);
        for (std::size_t j = 0; j < kLanes; ++j) {
            x[i + j] *= base + lane[j];
            lane[j] *= laneStep;
        }
    }
    for (; i < count && at + i < whole; ++i) {
        if (rampStep > 0) x[i] *= ramp(at + i);
        x[i] *= base + lane[k];
        lane[k] *= laneStep;
        k = k + 1 == kLanes ? 0 : k + 1;
    }
    // The frames after the last whole group step one by one from where the first lane got.
    for (; i < count; ++i) {
        if (at + i == whole) value = lane[0];
        if (rampStep > 0) x[i] *= ramp(at + i);
        x[i] *= base + value;
        value *= step;
    }
}

void EnvelopeCursor::enterRelease() {
    _released = true;
    float level = _attackEnd > 0 ? static_cast<float>(_attackEnd - 1) / static_cast<float>(_attackFrames) : 0.0f;
    if (_gate > _attackEnd) level = _sustain + _exp.reached();
    _exp.start(_gate, _end, 0.0f, level, stepFor(_releaseFrames));
}

void EnvelopeCursor::apply(std::span<float> signal) {
    float* x = signal.data();
    std::size_t left = signal.size();
    // The attack: a straight line up.
    for (; left > 0 && _at < _attackEnd; --left, ++x, ++_at)
        *x *= static_cast<float>(_at) / static_cast<float>(_attackFrames);
    // The decay to the sustain level while the note is held.
    if (left > 0 && _at < _gate) {
        const std::size_t count = std::min(left, _gate - _at);
        _exp.apply(x, _at, count, 0.0f, 0);
        x += count;
        left -= count;
        _at += count;
    }
    if (left == 0) return;
    // The release, from the level reached, down to zero at its end.
    if (!_released) enterRelease();
    if (_at < _end) {
        const std::size_t count = std::min(left, _end - _at);
        _exp.apply(x, _at, count, _releaseStep, _gate);
        x += count;
        left -= count;
        _at += count;
    }
    std::fill(x, x + left, 0.0f);
    _at += left;
}

} // namespace platform::audio
