/*
 * Plays a recipe as an endless loop, made a block at a time. The constructor sorts the voices by
 * their place in the loop, renders a lead-in before frame 0 so the first pass already carries the
 * ringing of the one before, and sets the gain from the mix peak. read then hands out blocks,
 * calling renderBlock when one is used up, or copies from the kept pass once that can be played.
 * Oscillators, envelopes and filters carry on between blocks, so blocks must be rendered in time
 * order.
 */
#include "platform/audio/SynthStream.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/Pcm16.h"
#include "platform/audio/Synth.h"

namespace platform::audio {
namespace {

std::size_t framesOf(double seconds, int rate) {
    return seconds > 0 ? static_cast<std::size_t>(std::lround(seconds * rate)) : 0;
}

bool steadilyFiltered(const Voice& voice) {
    return (voice.lowPass > 0 && voice.lowPassEnd <= 0) || (voice.lowPass <= 0 && voice.highPass > 0);
}

// The most voices that sound at once, passes overlapping: what the stream reserves room for.
// A voice keeps its place to the end of the block it ends in, `hold` frames at most.
std::size_t mostAtOnce(const std::vector<std::pair<std::size_t, std::size_t>>& spans, std::size_t loop,
                       std::size_t hold) {
    std::vector<std::pair<std::size_t, int>> edges;
    std::size_t longest = 0;
    for (auto [offset, frames] : spans) longest = std::max(longest, frames);
    // Enough passes for a voice to overlap its own repeats: loop 100 and longest 250 give 4
    // passes, and at frame 200 three copies sound together.
    const std::size_t passes = 2 + longest / std::max<std::size_t>(1, loop);
    for (std::size_t pass = 0; pass < passes; ++pass)
        for (auto [offset, frames] : spans) {
            edges.emplace_back(pass * loop + offset, 1);
            edges.emplace_back(pass * loop + offset + frames + hold, -1);
        }
    // Pairs with equal times sort by step, so an end (-1) counts before a start (+1) and
    // back-to-back voices do not overlap.
    std::sort(edges.begin(), edges.end());
    std::size_t most = 0;
    int now = 0;
    for (auto [at, step] : edges) {
        now += step;
        most = std::max(most, static_cast<std::size_t>(std::max(now, 0)));
    }
    return most;
}

} // namespace

SynthStream::SynthStream(const SynthRecipe& recipe) : _rate(recipe.halfRate ? 22050 : 44100) {
    auto plan = std::make_shared<Plan>();
    plan->voices = recipe.voices;
    std::size_t content = 0, longest = 0;
    for (const Voice& voice : recipe.voices) {
        const std::size_t frames = voice.envelope.frames(voice.hold, _rate);
        content = std::max(content, framesOf(voice.start, _rate) + frames);
        longest = std::max(longest, frames);
    }
    // At least 1, because offsets are taken modulo this length and the pre-roll is divided by it.
    _loopFrames = std::max<std::size_t>(1, recipe.length > 0 ? framesOf(recipe.length, _rate) : content);
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    for (std::size_t i = 0; i < recipe.voices.size(); ++i) {
        const Voice& voice = recipe.voices[i];
        const std::size_t frames = voice.envelope.frames(voice.hold, _rate);
        if (voice.gain == 0 || frames == 0) continue;
        // A voice that starts beyond the loop point is folded into the loop: start 250 in a loop
        // of 100 gets offset 50.
        plan->schedule.push_back({framesOf(voice.start, _rate) % _loopFrames, i, frames});
        spans.emplace_back(plan->schedule.back().offset, frames);
        if (!steadilyFiltered(voice)) continue;
        const auto same = [&](const Bus& b) { return b.lowPass == voice.lowPass && b.highPass == voice.highPass; };
        // Each distinct steady filter gets a bus whatever its span, so start finds one for every
        // steadily filtered voice in the schedule.
        if (std::none_of(_buses.begin(), _buses.end(), same)) {
            Bus& bus = _buses.emplace_back(Bus{voice.lowPass, voice.highPass, std::nullopt, std::nullopt, {}, {}});
            if (voice.lowPass > 0) bus.lowPassFilter.emplace(voice.lowPass, _rate);
            if (voice.highPass > 0) bus.highPassFilter.emplace(voice.highPass, _rate);
        }
    }
    std::stable_sort(plan->schedule.begin(), plan->schedule.end(),
                     [](const Scheduled& a, const Scheduled& b) { return a.offset < b.offset; });
    plan->mostPlaying = mostAtOnce(spans, _loopFrames, kBlock);
    _plan = std::move(plan);
    _playing.reserve(_plan->mostPlaying);

    if (const std::size_t leftDelay = framesOf(recipe.echo.delay, _rate); leftDelay > 0)
        _echo.emplace(leftDelay, std::max<std::size_t>(1, framesOf(recipe.echo.delay * (1 + recipe.echo.spread), _rate)),
                      recipe.echo.feedback, recipe.echo.mix);
    if (recipe.reverb.decay > 0) _reverb.emplace(recipe.reverb, _rate);

    // The pass before, from where its voices still reach the loop point.
    const auto preroll = static_cast<std::int64_t>(framesOf(recipe.tail, _rate) + longest);
    const auto loop = static_cast<std::int64_t>(_loopFrames);
    _time = -preroll;
    // Rounds the pre-roll up to whole passes: with preroll 250 and loop 100 this is -300. The loop
    // below then skips starts before -250, since even the longest voice starting there would end
    // before the tail's span begins.
    _passStart = -((preroll + loop - 1) / loop) * loop;
    const auto& schedule = _plan->schedule;
    while (!schedule.empty() && _passStart + static_cast<std::int64_t>(schedule[_next].offset) < _time) {
        if (++_next == schedule.size()) {
            _next = 0;
            _passStart += loop;
        }
    }
    while (_time + static_cast<std::int64_t>(kBlock) <= 0) renderBlock();
    // What is left of the pre-roll short of a whole block is played out, so the first frame
    // read is the loop's first.
    const auto rest = static_cast<std::size_t>(-_time);
    if (rest > 0) {
        renderBlock();
        _outAt = rest;
    }
    // A peak given by the recipe saves rendering a whole extra pass just to measure it.
    _mixPeak = recipe.mixPeak > 0 ? recipe.mixPeak : findMixPeak();
    const float target = std::pow(10.0f, std::min(0.0f, recipe.peakDb) / 20) * 32767;
    _gain = _mixPeak > 0 ? target / _mixPeak : 0;
    if (rest > 0) {
        // The block that holds the loop's first frames was quantised before the level was known.
        for (std::size_t i = rest; i < kBlock; ++i) {
            _out[2 * i] = toPcm16(_left[i] * _gain);
            _out[2 * i + 1] = toPcm16(_right[i] * _gain);
        }
    }
}

AudioClipPtr SynthStream::clip(const SynthRecipe& recipe) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = recipe.name;
    clip->sampleRate = recipe.halfRate ? 22050 : 44100;
    if (Synth::namesOnly()) return clip;
    auto stream = std::make_shared<SynthStream>(recipe);
    clip->streamFrames = stream->loopFrames();
    // Made from a copy at the loop's first frame, taken before the clip's stream has a pass.
    auto source = std::make_unique<SynthStream>(*stream);
    source->_playing.reserve(source->_plan->mostPlaying);
    stream->_kept = std::make_shared<KeptPass>(std::move(source), clip->streamFrames);
    clip->stream = std::move(stream);
    return clip;
}

std::unique_ptr<AudioStream> SynthStream::copy() const {
    auto twin = std::make_unique<SynthStream>(*this);
    // Copying a vector does not promise to keep its spare capacity, so the room is reserved again;
    // without it, starting a voice during playback could allocate.
    twin->_playing.reserve(_plan->mostPlaying);
    if (_kept) _kept->startMaking();
    return twin;
}

// Renders in a throwaway copy, so this stream keeps its place. Frames left in the current block
// are already rendered and are read directly. The last block is measured whole, so the scan may
// run slightly past one loop.
float SynthStream::findMixPeak() const {
    SynthStream probe(*this);
    probe._playing.reserve(_plan->mostPlaying);
    probe._measuring = true;
    std::size_t left = _loopFrames;
    const std::size_t first = kBlock - _outAt;
    for (std::size_t i = _outAt; i < kBlock; ++i) probe._measured = std::max({probe._measured, std::abs(_left[i]), std::abs(_right[i])});
    left -= std::min(left, first);
    while (left > 0) {
        probe.renderBlock();
        left -= std::min(left, kBlock);
    }
    return probe._measured;
}

void SynthStream::readKept(std::int16_t* out, std::size_t frames) {
    const std::int16_t* pass = _kept->frames();
    while (frames > 0) {
        // Stops at the loop's end and carries on from its start: with a loop of 1000, _place 900
        // and 300 frames wanted, 100 are copied and then 200, leaving _place at 200.
        const std::size_t count = std::min(frames, _loopFrames - _place);
        std::copy_n(pass + 2 * _place, 2 * count, out);
        _place = (_place + count) % _loopFrames;
        out += 2 * count;
        frames -= count;
    }
}

void SynthStream::read(std::int16_t* out, std::size_t frames) {
    // Once the pass is kept, what is made here is left as it stands: the kept pass is
    // there for good, for this stream and every copy of it.
    if (playsKeptPass()) {
        readKept(out, frames);
        return;
    }
    // Kept up to date while blocks are rendered too, so a switch to the kept pass continues at the
    // right frame.
    _place = (_place + frames % _loopFrames) % _loopFrames;
    while (frames > 0) {
        if (_outAt == kBlock) {
            renderBlock();
            _outAt = 0;
        }
        const std::size_t count = std::min(frames, kBlock - _outAt);
        std::copy_n(_out.data() + 2 * _outAt, 2 * count, out);
        _outAt += count;
        out += 2 * count;
        frames -= count;
    }
}

void SynthStream::start(const Scheduled& scheduled, std::size_t at) {
    const Voice& voice = _plan->voices[scheduled.voice];
    // An index rather than a pointer, so it stays right when the stream, and with it _buses, is
    // copied.
    int bus = -1;
    if (steadilyFiltered(voice))
        for (std::size_t b = 0; b < _buses.size(); ++b)
            if (_buses[b].lowPass == voice.lowPass && _buses[b].highPass == voice.highPass) bus = static_cast<int>(b);
    const double angle = (std::clamp(voice.pan, -1.0f, 1.0f) + 1) * std::numbers::pi / 4;
    Playing& playing = _playing.emplace_back(Playing{
        Oscillator(voice, scheduled.frames, _rate, scheduled.voice),
        EnvelopeCursor(voice.envelope, voice.hold, _rate, scheduled.frames),
        std::nullopt,
        std::nullopt,
        voice.gain * static_cast<float>(std::cos(angle)),
        voice.gain * static_cast<float>(std::sin(angle)),
        bus,
        at,
        scheduled.frames,
    });
    // The bus filters the sum in renderBlock. Voices that get past here are unfiltered or have a
    // sweeping low-pass, which is given the voice's full length in frames.
    if (bus >= 0) return;
    if (voice.lowPass > 0) playing.lowPass.emplace(voice.lowPass, voice.lowPassEnd, scheduled.frames, _rate);
    if (voice.highPass > 0) playing.highPass.emplace(voice.highPass, _rate);
}

// Starts the voices due in the next block; `started` holds where in the block each begins.
void SynthStream::playVoices() {
    const auto& schedule = _plan->schedule;
    if (schedule.empty()) return;
    const std::int64_t end = _time + static_cast<std::int64_t>(kBlock);
    // A loop shorter than a block can start the same voice several times here. Earlier blocks and
    // the constructor have already used up starts before _time, so the offset passed on is not
    // negative.
    while (_passStart + static_cast<std::int64_t>(schedule[_next].offset) < end) {
        // Never more than the plan reserved room for: past it a voice would allocate.
        if (_playing.size() < _plan->mostPlaying)
            start(schedule[_next], static_cast<std::size_t>(_passStart + static_cast<std::int64_t>(schedule[_next].offset) - _time));
        if (++_next == schedule.size()) {
            _next = 0;
            _passStart += static_cast<std::int64_t>(_loopFrames);
        }
    }
}

// Oscillator, envelope and filters pick up where the previous block left them, so count must be
// exactly the frames this voice has in the block.
void SynthStream::mixVoice(Playing& voice, std::size_t from, std::size_t count) {
    const std::span<float> signal(_voice.data(), count);
    voice.oscillator.render(signal);
    voice.envelope.apply(signal);
    if (voice.lowPass) voice.lowPass->process(signal);
    if (voice.highPass) voice.highPass->process(signal);
    float* left = voice.bus >= 0 ? _buses[static_cast<std::size_t>(voice.bus)].left.data() : _left.data();
    float* right = voice.bus >= 0 ? _buses[static_cast<std::size_t>(voice.bus)].right.data() : _right.data();
    const float leftGain = voice.leftGain, rightGain = voice.rightGain;
    const float* x = _voice.data();
    for (std::size_t i = 0; i < count; ++i) {
        left[from + i] += x[i] * leftGain;
        right[from + i] += x[i] * rightGain;
    }
}

void SynthStream::renderBlock() {
    _left.fill(0.0f);
    _right.fill(0.0f);
    for (Bus& bus : _buses) {
        bus.left.fill(0.0f);
        bus.right.fill(0.0f);
    }
    playVoices();
    for (std::size_t i = 0; i < _playing.size();) {
        Playing& voice = _playing[i];
        const std::size_t from = voice.started;
        // A voice that begins inside the block fills just the rest of it; later blocks are filled
        // from the front until its frames run out.
        const std::size_t count = std::min(kBlock - from, voice.left);
        mixVoice(voice, from, count);
        voice.started = 0;
        voice.left -= count;
        if (voice.left == 0) {
            // The last voice takes the finished one's slot and i stays put, so the moved voice is
            // still mixed in this block.
            if (i + 1 != _playing.size()) std::swap(voice, _playing.back());
            _playing.pop_back();
        } else {
            ++i;
        }
    }
    // Bus filters run even when no voice is playing into them, so what they still hold can die
    // away.
    for (Bus& bus : _buses) {
        if (bus.lowPassFilter) bus.lowPassFilter->process(bus.left, bus.right);
        if (bus.highPassFilter) bus.highPassFilter->process(bus.left, bus.right);
        for (std::size_t i = 0; i < kBlock; ++i) {
            _left[i] += bus.left[i];
            _right[i] += bus.right[i];
        }
    }
    _dc.process(_left, _right);
    if (_echo) _echo->process(_left, _right);
    if (_reverb) _reverb->process(_left, _right);
    // Measured before the gain is applied, because the gain is worked out from this peak.
    if (_measuring)
        for (std::size_t i = 0; i < kBlock; ++i) _measured = std::max({_measured, std::abs(_left[i]), std::abs(_right[i])});
    for (std::size_t i = 0; i < kBlock; ++i) {
        _out[2 * i] = toPcm16(_left[i] * _gain);
        _out[2 * i + 1] = toPcm16(_right[i] * _gain);
    }
    // Moved on last, because playVoices takes _time as the first frame of the block being
    // rendered.
    _time += static_cast<std::int64_t>(kBlock);
}

} // namespace platform::audio
