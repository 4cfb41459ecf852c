/*
 * Builds a whole clip in memory and turns it into 16-bit stereo. render sets _rate and sizes _left
 * and _right first, because the later steps count frames and clip voices by them. Voices are
 * synthesized one at a time into _voice, then panned into the mix or into a bus that filters
 * several together. Effects work on the complete mix, the loop tail is folded back after them, and
 * the level is settled last because the earlier steps change the peak.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <numbers>
#include <span>

#include "platform/audio/Filters.h"
#include "platform/audio/Oscillator.h"
#include "platform/audio/Pcm16.h"
#include "platform/audio/Reverb.h"

namespace platform::audio {
namespace {

constexpr double kLongestBusSeconds = 4.0;

// Reductions run in independent lanes so they do not wait on one long chain of adds.
constexpr std::size_t kLanes = 8;

// Returns 0 for empty channels. Samples that do not fill a group of eight go to lane 0: of 19
// samples, 16 run through the lanes and the last 3 follow singly.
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
    // Summing in double keeps small samples from vanishing in a long clip's total.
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

// Needs fade to be at most half the signal, or the ramps overlap and scale some samples twice.
// With fade 4 the factors are 0, 0.25, 0.5 and 0.75.
void fadeEnds(std::vector<float>& signal, std::size_t fade) {
    for (std::size_t i = 0; i < fade; ++i) {
        const float ramp = static_cast<float>(i) / static_cast<float>(fade);
        signal[i] *= ramp;
        signal[signal.size() - 1 - i] *= ramp;
    }
}

} // namespace

namespace {
std::atomic<bool> g_namesOnly{false};
}

void Synth::renderNamesOnly() { g_namesOnly = true; }
bool Synth::namesOnly() { return g_namesOnly; }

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
    // A loop keeps what sounds past its body so wrapLoop can fold it back; a one-shot is cut at
    // body plus tail. With length 2 s, voices ending at 2.5 s and tail 0.3 s at 44100 Hz, that is
    // 123480 frames for a loop and 101430 for a one-shot.
    const std::size_t total = (recipe.loop ? std::max(body, content) : body) + frames(recipe.tail);
    _left.assign(total, 0.0f);
    _right.assign(total, 0.0f);
    planBuses(recipe);
    renderVoices(recipe);
    filters::blockDc(_left, _right);
    addEcho(recipe.echo);
    if (recipe.reverb.decay > 0) Reverb(recipe.reverb, _rate).process(_left, _right);
    // Follows echo and reverb so their ringing is folded in too, and precedes shape so mean and
    // peak come from the samples the clip keeps.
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

// A voice running past the end of the mix is cut there. One with a bus skips its own filters,
// because mixBus applies them to the sum.
void Synth::renderVoice(const Voice& voice, std::size_t voiceIndex) {
    if (frames(voice.start) >= _left.size() || voice.gain == 0) return;
    const std::size_t count = std::min(voice.envelope.frames(voice.hold, _rate), _left.size() - frames(voice.start));
    if (count == 0) return;
    oscillate(voice, voiceIndex, count);
    const std::span<float> signal(_voice.data(), count);
    voice.envelope.apply(signal, voice.hold, _rate);
    const std::size_t start = frames(voice.start);
    if (Bus* bus = busFor(voice)) {
        // The bus begins at the earliest start among its voices, so this offset cannot be
        // negative.
        mixIn(voice, count, bus->left.data() + (start - bus->begin), bus->right.data() + (start - bus->begin));
        return;
    }
    if (voice.lowPass > 0) filters::lowPassSweep(signal, voice.lowPass, voice.lowPassEnd, _rate);
    if (voice.highPass > 0) filters::highPass(signal, voice.highPass, _rate);
    mixIn(voice, count, _left.data() + start, _right.data() + start);
}

void Synth::oscillate(const Voice& voice, std::size_t voiceIndex, std::size_t count) {
    _voice.resize(count);
    Oscillator(voice, count, _rate, voiceIndex).render(std::span<float>(_voice.data(), count));
}

namespace {

// True for a low-pass without a sweep, or a high-pass alone. A sweep is tied to the voice's own
// start and length, so such a voice cannot share a filter.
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
    // Three one-second notes struck together total 3 s over a 1 s span and keep their bus; two
    // total 2 s, not more than twice the span, and lose it.
    std::erase_if(_buses, [longest](const Bus& bus) {
        return bus.voiceFrames <= 2 * (bus.end - bus.begin) || bus.end - bus.begin > longest;
    });
}

// Buses are filled one at a time, so at most one bus's buffers are held.
void Synth::renderVoices(const SynthRecipe& recipe) {
    // Both loops pass the voice's index in the recipe, so its oscillator gets the same index
    // whichever path it takes.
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
    // Pan -1, 0 and 1 become angles 0, pi/4 and pi/2; the centre gives both sides about 0.707 of
    // the voice's gain.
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
    // At least 1, since a negative spread could otherwise round the right delay down to 0.
    const std::size_t rightDelay = std::max<std::size_t>(1, frames(echo.delay * (1 + echo.spread)));
    filters::echo(_left, _right, leftDelay, rightDelay, echo.feedback, echo.mix);
}

// Whatever rings past the loop point is what the next time round hears at its start.
void Synth::wrapLoop(std::size_t loopFrames) {
    if (loopFrames == 0) return;
    // The modulo lets a tail longer than the loop wrap several times: with 100 loop frames, frame
    // 230 is added to frame 30. Writes land before the loop point, so frames still to be read are
    // unchanged.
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
        // The mix is scaled to peak 1 before tanh, and norm brings that peak back to 1. With drive
        // 2, a sample at half the peak becomes tanh(1) / tanh(2), about 0.79.
        const float norm = 1 / std::tanh(recipe.drive);
        for (std::vector<float>* channel : {&_left, &_right})
            for (float& x : *channel) x = std::tanh(recipe.drive * x * inGain) * norm;
    }
    // Saturating a lopsided wave shifts its mean, so the mean is removed afterwards; fading comes
    // later still, so the end samples stay at 0.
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
    // A peakDb of -6 gives about 16422, and values above 0 are held to 32767. One gain for both
    // channels keeps the stereo balance.
    const float target = std::pow(10.0f, std::min(0.0f, peakDb) / 20) * 32767;
    const float gain = peak > 0 ? target / peak : 0;
    std::vector<std::int16_t> out(_left.size() * 2);
    for (std::size_t i = 0; i < _left.size(); ++i) {
        out[i * 2] = toPcm16(_left[i] * gain);
        out[i * 2 + 1] = toPcm16(_right[i] * gain);
    }
    return out;
}

} // namespace platform::audio
