#include "platform/audio/Synth.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <numbers>
#include <span>

#include "platform/audio/Filters.h"
#include "platform/audio/Reverb.h"

namespace platform::audio {
namespace {

constexpr int kTableBits = 12;
constexpr std::size_t kTableSize = std::size_t{1} << kTableBits;
constexpr int kFracBits = 32 - kTableBits;
constexpr float kFracScale = 1.0f / static_cast<float>(1u << kFracBits);
constexpr double kPhaseUnit = 4294967296.0; // one cycle of the 32-bit phase
constexpr float kSquareSoftness = 4.0f;     // tanh drive: higher is squarer, and harsher
constexpr double kLongestBusSeconds = 4.0;

using Table = std::array<float, kTableSize + 1>;

// Tables are built once; function-local statics make that safe from any thread.
const Table& sineTable() {
    static const Table table = [] {
        Table t{};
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
        for (std::size_t i = 0; i <= kTableSize; ++i)
            t[i] = std::tanh(kSquareSoftness * sine[i]) / std::tanh(kSquareSoftness);
        return t;
    }();
    return table;
}

float lookup(const Table& table, std::uint32_t phase) {
    const std::uint32_t index = phase >> kFracBits;
    const float frac = static_cast<float>(phase & ((1u << kFracBits) - 1)) * kFracScale;
    return table[index] + (table[index + 1] - table[index]) * frac;
}

// Softens the saw's jump over one sample so it does not alias into a buzz.
float polyBlep(float t, float dt) {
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

struct Pitch {
    double increment = 0; // phase units per frame
    double ratio = 1;     // glide factor per frame
    std::size_t glideFrames = 0;
};

Pitch pitchOf(const Voice& voice, std::size_t frames, int rate) {
    const double nyquistGuard = 0.45 * rate;
    const double from = std::clamp<double>(voice.frequency, 0.0, nyquistGuard);
    Pitch pitch{from / rate * kPhaseUnit, 1, 0};
    if (voice.endFrequency > 0 && from > 0) {
        const double to = std::clamp<double>(voice.endFrequency, 1.0, nyquistGuard);
        const double glide = voice.glide > 0 ? voice.glide : voice.hold;
        pitch.glideFrames = std::clamp<std::size_t>(static_cast<std::size_t>(glide * rate), 1, frames);
        pitch.ratio = std::pow(to / from, 1.0 / static_cast<double>(pitch.glideFrames));
    }
    return pitch;
}

// Writes (or, for the second oscillator of a detuned pair, adds) one oscillator.
template <bool Add, typename Shape> void run(std::span<float> out, Pitch pitch, float gain, Shape shape) {
    std::uint32_t phase = 0;
    double increment = pitch.increment;
    const std::size_t glideEnd = std::min(pitch.glideFrames, out.size());
    for (std::size_t i = 0; i < glideEnd; ++i) {
        const auto step = static_cast<std::uint32_t>(increment);
        out[i] = (Add ? out[i] : 0.0f) + gain * shape(phase, step);
        phase += step;
        increment *= pitch.ratio;
    }
    const auto step = static_cast<std::uint32_t>(increment);
    for (std::size_t i = glideEnd; i < out.size(); ++i) {
        out[i] = (Add ? out[i] : 0.0f) + gain * shape(phase, step);
        phase += step;
    }
}

template <typename Shape> void runVoice(std::span<float> out, Pitch pitch, float detuneCents, Shape shape) {
    if (detuneCents <= 0) {
        run<false>(out, pitch, 1.0f, shape);
        return;
    }
    const double spread = std::pow(2.0, detuneCents / 2400.0);
    Pitch sharp = pitch, flat = pitch;
    sharp.increment *= spread;
    flat.increment /= spread;
    run<false>(out, sharp, 0.5f, shape);
    run<true>(out, flat, 0.5f, shape);
}

// Reductions run in independent lanes so they do not wait on one long chain of adds.
constexpr std::size_t kLanes = 8;

float peakOf(const std::vector<float>& left, const std::vector<float>& right) {
    std::array<float, kLanes> peak{};
    for (const std::vector<float>* channel : {&left, &right}) {
        const std::size_t whole = channel->size() / kLanes * kLanes;
        for (std::size_t i = 0; i < whole; i += kLanes)
            for (std::size_t k = 0; k < kLanes; ++k) peak[k] = std::max(peak[k], std::abs((*channel)[i + k]));
        for (std::size_t i = whole; i < channel->size(); ++i) peak[0] = std::max(peak[0], std::abs((*channel)[i]));
    }
    return *std::max_element(peak.begin(), peak.end());
}

void removeMean(std::vector<float>& signal) {
    if (signal.empty()) return;
    std::array<double, kLanes> sum{};
    const std::size_t whole = signal.size() / kLanes * kLanes;
    for (std::size_t i = 0; i < whole; i += kLanes)
        for (std::size_t k = 0; k < kLanes; ++k) sum[k] += signal[i + k];
    for (std::size_t i = whole; i < signal.size(); ++i) sum[0] += signal[i];
    double total = 0;
    for (double lane : sum) total += lane;
    const auto mean = static_cast<float>(total / static_cast<double>(signal.size()));
    for (float& x : signal) x -= mean;
}

void fadeEnds(std::vector<float>& signal, std::size_t fade) {
    for (std::size_t i = 0; i < fade; ++i) {
        const float ramp = static_cast<float>(i) / static_cast<float>(fade);
        signal[i] *= ramp;
        signal[signal.size() - 1 - i] *= ramp;
    }
}

// Rounds to nearest by truncating a value shifted positive: branch-free, so it vectorises.
std::int16_t toSample(float x) {
    const float shifted = std::clamp(x, -32767.0f, 32767.0f) + 32768.5f;
    return static_cast<std::int16_t>(static_cast<int>(shifted) - 32768);
}

} // namespace

namespace {
std::atomic<bool> g_namesOnly{false};
}

void Synth::renderNamesOnly() { g_namesOnly = true; }

AudioClipPtr Synth::render(const SynthRecipe& recipe) {
    _rate = recipe.halfRate ? kSampleRate / 2 : kSampleRate;
    if (g_namesOnly) {
        auto clip = std::make_shared<AudioClip>();
        clip->name = recipe.name;
        clip->sampleRate = _rate;
        return clip;
    }
    const std::size_t content = contentFrames(recipe);
    const std::size_t body = recipe.length > 0 ? frames(recipe.length) : content;
    const std::size_t total = (recipe.loop ? std::max(body, content) : body) + frames(recipe.tail);
    _left.assign(total, 0.0f);
    _right.assign(total, 0.0f);
    planBuses(recipe);
    renderVoices(recipe);
    filters::blockDc(_left, _right);
    addEcho(recipe.echo);
    if (recipe.reverb.decay > 0) Reverb(recipe.reverb, _rate).process(_left, _right);
    if (recipe.loop) wrapLoop(body);
    shape(recipe);
    auto clip = std::make_shared<AudioClip>();
    clip->name = recipe.name;
    clip->sampleRate = _rate;
    clip->channels = 2;
    clip->samples = quantise(recipe.peakDb);
    // A Synth may be kept for later recipes; the working buffers of a music bed are
    // megabytes that nothing needs until then.
    releaseBuffers();
    return clip;
}

void Synth::releaseBuffers() {
    std::vector<float>().swap(_left);
    std::vector<float>().swap(_right);
    std::vector<float>().swap(_voice);
}

std::size_t Synth::frames(double seconds) const {
    return seconds > 0 ? static_cast<std::size_t>(std::lround(seconds * _rate)) : 0;
}

std::size_t Synth::contentFrames(const SynthRecipe& recipe) const {
    std::size_t end = 0;
    for (const Voice& voice : recipe.voices)
        end = std::max(end, frames(voice.start) + voice.envelope.frames(voice.hold, _rate));
    return end;
}

void Synth::renderVoice(const Voice& voice, std::size_t voiceIndex) {
    if (frames(voice.start) >= _left.size() || voice.gain == 0) return;
    const std::size_t count = std::min(voice.envelope.frames(voice.hold, _rate), _left.size() - frames(voice.start));
    if (count == 0) return;
    oscillate(voice, voiceIndex, count);
    const std::span<float> signal(_voice.data(), count);
    voice.envelope.apply(signal, voice.hold, _rate);
    const std::size_t start = frames(voice.start);
    if (Bus* bus = busFor(voice)) {
        mixIn(voice, count, bus->left.data() + (start - bus->begin), bus->right.data() + (start - bus->begin));
        return;
    }
    if (voice.lowPass > 0) filters::lowPassSweep(signal, voice.lowPass, voice.lowPassEnd, _rate);
    if (voice.highPass > 0) filters::highPass(signal, voice.highPass, _rate);
    mixIn(voice, count, _left.data() + start, _right.data() + start);
}

void Synth::oscillate(const Voice& voice, std::size_t voiceIndex, std::size_t count) {
    _voice.resize(count);
    const std::span<float> out(_voice.data(), count);
    const Pitch pitch = pitchOf(voice, count, _rate);
    switch (voice.wave) {
    case Wave::Sine:
        runVoice(out, pitch, voice.detune,
                 [&table = sineTable()](std::uint32_t p, std::uint32_t) { return lookup(table, p); });
        break;
    case Wave::Square:
        runVoice(out, pitch, voice.detune,
                 [&table = softSquareTable()](std::uint32_t p, std::uint32_t) { return lookup(table, p); });
        break;
    case Wave::Triangle:
        runVoice(out, pitch, voice.detune, [](std::uint32_t p, std::uint32_t) {
            const float t = static_cast<float>(p) / static_cast<float>(kPhaseUnit);
            return t < 0.5f ? 4 * t - 1 : 3 - 4 * t;
        });
        break;
    case Wave::Saw:
        runVoice(out, pitch, voice.detune, [](std::uint32_t p, std::uint32_t step) {
            const float t = static_cast<float>(p) / static_cast<float>(kPhaseUnit);
            const float dt = static_cast<float>(step) / static_cast<float>(kPhaseUnit);
            return 2 * t - 1 - polyBlep(t, dt);
        });
        break;
    case Wave::Noise: {
        // xorshift32: cheap, and the same seed always gives the same hiss.
        std::uint32_t state = voice.seed * 2654435761u + static_cast<std::uint32_t>(voiceIndex) + 1;
        if (state == 0) state = 1;
        run<false>(out, pitch, 1.0f, [&state](std::uint32_t, std::uint32_t) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            return static_cast<float>(static_cast<std::int32_t>(state)) / 2147483648.0f;
        });
        break;
    }
    }
}

namespace {

bool steadilyFiltered(const Voice& voice) {
    return (voice.lowPass > 0 && voice.lowPassEnd <= 0) || (voice.lowPass <= 0 && voice.highPass > 0);
}

} // namespace

void Synth::planBuses(const SynthRecipe& recipe) {
    _buses.clear();
    for (const Voice& voice : recipe.voices) {
        if (!steadilyFiltered(voice) || voice.gain == 0) continue;
        const std::size_t begin = std::min(frames(voice.start), _left.size());
        const std::size_t end = std::min(begin + voice.envelope.frames(voice.hold, _rate), _left.size());
        auto bus = std::find_if(_buses.begin(), _buses.end(), [&](const Bus& b) {
            return b.lowPass == voice.lowPass && b.highPass == voice.highPass;
        });
        if (bus == _buses.end()) {
            _buses.push_back(Bus{voice.lowPass, voice.highPass, begin, end, 0, {}, {}});
            bus = _buses.end() - 1;
        }
        bus->begin = std::min(bus->begin, begin);
        bus->end = std::max(bus->end, end);
        bus->voiceFrames += end - begin;
    }
    // A bus as long as a music loop would hold megabytes for the whole render and save
    // little: the loops are half rate, and their filtered voices are few. Those voices are
    // filtered one by one instead.
    const std::size_t longest = frames(kLongestBusSeconds);
    std::erase_if(_buses, [longest](const Bus& bus) {
        return bus.voiceFrames <= 2 * (bus.end - bus.begin) || bus.end - bus.begin > longest;
    });
}

// Buses are filled one at a time, so at most one bus's buffers are held.
void Synth::renderVoices(const SynthRecipe& recipe) {
    for (std::size_t i = 0; i < recipe.voices.size(); ++i)
        if (!busFor(recipe.voices[i])) renderVoice(recipe.voices[i], i);
    for (Bus& bus : _buses) {
        bus.left.assign(bus.end - bus.begin, 0.0f);
        bus.right.assign(bus.end - bus.begin, 0.0f);
        for (std::size_t i = 0; i < recipe.voices.size(); ++i)
            if (busFor(recipe.voices[i]) == &bus) renderVoice(recipe.voices[i], i);
        mixBus(bus);
        std::vector<float>().swap(bus.left);
        std::vector<float>().swap(bus.right);
    }
    _buses.clear();
}

Synth::Bus* Synth::busFor(const Voice& voice) {
    if (!steadilyFiltered(voice)) return nullptr;
    for (Bus& bus : _buses)
        if (bus.lowPass == voice.lowPass && bus.highPass == voice.highPass) return &bus;
    return nullptr;
}

void Synth::mixIn(const Voice& voice, std::size_t count, float* left, float* right) {
    const double angle = (std::clamp(voice.pan, -1.0f, 1.0f) + 1) * std::numbers::pi / 4;
    const float leftGain = voice.gain * static_cast<float>(std::cos(angle));
    const float rightGain = voice.gain * static_cast<float>(std::sin(angle));
    const float* x = _voice.data();
    for (std::size_t i = 0; i < count; ++i) {
        left[i] += x[i] * leftGain;
        right[i] += x[i] * rightGain;
    }
}

void Synth::mixBus(Bus& bus) {
    if (bus.lowPass > 0) filters::lowPass(bus.left, bus.right, bus.lowPass, _rate);
    if (bus.highPass > 0) filters::highPass(bus.left, bus.right, bus.highPass, _rate);
    for (std::size_t i = 0; i < bus.left.size(); ++i) {
        _left[bus.begin + i] += bus.left[i];
        _right[bus.begin + i] += bus.right[i];
    }
}

void Synth::addEcho(const Echo& echo) {
    const std::size_t leftDelay = frames(echo.delay);
    if (leftDelay == 0) return;
    const std::size_t rightDelay = std::max<std::size_t>(1, frames(echo.delay * (1 + echo.spread)));
    filters::echo(_left, _right, leftDelay, rightDelay, echo.feedback, echo.mix);
}

// Whatever rings past the loop point is what the next time round hears at its start.
void Synth::wrapLoop(std::size_t loopFrames) {
    if (loopFrames == 0) return;
    for (std::size_t i = loopFrames; i < _left.size(); ++i) {
        _left[i % loopFrames] += _left[i];
        _right[i % loopFrames] += _right[i];
    }
    _left.resize(loopFrames);
    _right.resize(loopFrames);
}

void Synth::shape(const SynthRecipe& recipe) {
    if (recipe.drive > 0) {
        const float peak = peakOf(_left, _right);
        const float inGain = peak > 0 ? 1 / peak : 0;
        const float norm = 1 / std::tanh(recipe.drive);
        for (std::vector<float>* channel : {&_left, &_right})
            for (float& x : *channel) x = std::tanh(recipe.drive * x * inGain) * norm;
    }
    removeMean(_left);
    removeMean(_right);
    if (!recipe.loop) {
        const std::size_t fade = std::min(_left.size() / 2, frames(recipe.fadeSeconds));
        fadeEnds(_left, fade);
        fadeEnds(_right, fade);
    }
}

std::vector<std::int16_t> Synth::quantise(float peakDb) const {
    const float peak = peakOf(_left, _right);
    const float target = std::pow(10.0f, std::min(0.0f, peakDb) / 20) * 32767;
    const float gain = peak > 0 ? target / peak : 0;
    std::vector<std::int16_t> out(_left.size() * 2);
    for (std::size_t i = 0; i < _left.size(); ++i) {
        out[i * 2] = toSample(_left[i] * gain);
        out[i * 2 + 1] = toSample(_right[i] * gain);
    }
    return out;
}

} // namespace platform::audio
