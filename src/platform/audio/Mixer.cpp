#include "platform/audio/Mixer.h"

#include "platform/audio/HalfRate.h"

#include <algorithm>
#include <cmath>

namespace platform::audio {
namespace {

constexpr std::size_t kBlockFrames = 1024;
constexpr std::uint64_t kOne = std::uint64_t{1} << 32;

enum class Pace { Same, Double, Other };

Pace paceOf(int sampleRate, int deviceRate) {
    if (sampleRate == deviceRate) return Pace::Same;
    if (sampleRate * 2 == deviceRate) return Pace::Double;
    return Pace::Other;
}

std::size_t framesOf(const AudioClip& clip) {
    return clip.channels > 0 ? clip.samples.size() / static_cast<std::size_t>(clip.channels) : 0;
}

// The frame at output position `position` for a source's pace, from its frames at(k, c).
template <typename At> void frameAt(Pace pace, std::uint64_t position, const At& at, float& left, float& right) {
    const auto k = static_cast<std::int64_t>(pace == Pace::Same     ? position
                                             : pace == Pace::Double ? position / 2
                                                                    : position >> 32);
    const bool between = pace == Pace::Double ? (position & 1) != 0 : pace == Pace::Other;
    if (!between) {
        left = at(k, 0);
        right = at(k, 1);
    } else if (pace == Pace::Double) {
        left = halfwayBetween(at(k - 1, 0), at(k, 0), at(k + 1, 0), at(k + 2, 0));
        right = halfwayBetween(at(k - 1, 1), at(k, 1), at(k + 1, 1), at(k + 2, 1));
    } else {
        const float t = static_cast<float>(position & (kOne - 1)) / static_cast<float>(kOne);
        left = at(k, 0) + (at(k + 1, 0) - at(k, 0)) * t;
        right = at(k, 1) + (at(k + 1, 1) - at(k, 1)) * t;
    }
}

// One clip's frames as the voice reads them: a loop runs round, a one-shot is silent
// outside its frames.
struct Reader {
    const AudioClip& clip;
    std::size_t frames;
    bool loop;

    float operator()(std::int64_t frame, int channel) const {
        const auto n = static_cast<std::int64_t>(frames);
        if (loop) frame = ((frame % n) + n) % n;
        else if (frame < 0 || frame >= n) return 0.0f;
        const int c = clip.channels == 1 ? 0 : channel;
        return clip.samples[static_cast<std::size_t>(frame) * static_cast<std::size_t>(clip.channels) +
                            static_cast<std::size_t>(c)];
    }
};

// Clamped to full scale, where the limiter may not have held the mix (it was ramping).
void clampToFullScale(float* mix, std::size_t samples) {
    for (std::size_t i = 0; i < samples; ++i) mix[i] = std::clamp(mix[i], -32768.0f, 32767.0f);
}

// The mix, within full scale, as 16-bit samples rounded half away from zero as std::lround
// does: truncated, then a step outwards when the part cut off is half or more (that part,
// and twice it, are exact in float). A plain loop, so it vectorises.
void quantise(const float* mix, std::int16_t* out, std::size_t samples) {
    for (std::size_t i = 0; i < samples; ++i) {
        const int whole = static_cast<int>(mix[i]);
        const float cut = mix[i] - static_cast<float>(whole);
        out[i] = static_cast<std::int16_t>(whole + static_cast<int>(cut * 2.0f));
    }
}

// Output frames mixed from a stream at a time: its window holds what they need.
constexpr std::size_t kStreamRun = 256;

// A run of frames of a stream played at twice its rate: every other output frame is a
// stored one, those between are the cubic through its neighbours (HalfRate.h), as frameAt()
// gives them. The stored frames the run reads (from the one before its first to two past
// its last) are taken from the window into one row, the frames halfway between each and the
// next worked out from it into a second, and the run's frames added from the two rows in
// turn: plain loops over rows, so that they vectorise. `window` holds the stream's last
// `windowFrames` frames (a power of two), stored frame k at k % windowFrames; `position`
// counts output frames.
void addDoubled(std::uint64_t& position, const std::int16_t* window, std::size_t windowFrames, float volume, float* sum,
                std::size_t frames) {
    constexpr std::size_t kMost = kStreamRun / 2 + 5;
    // Stored frame first + k at 2k, and at 2k in `halfway` the frame halfway to the next.
    std::array<float, 2 * kMost> stored;
    std::array<float, 2 * kMost> halfway;
    const std::uint64_t first = position / 2 - 1; // before the stream's first: the window's silence
    const std::size_t count = static_cast<std::size_t>((position + frames - 1) / 2 - position / 2) + 4;
    for (std::size_t k = 0; k < count;) {
        const auto at = static_cast<std::size_t>((first + k) & (windowFrames - 1));
        const std::size_t piece = std::min(count - k, windowFrames - at);
        for (std::size_t i = 0; i < 2 * piece; ++i) stored[2 * k + i] = window[2 * at + i];
        k += piece;
    }
    for (std::size_t i = 2; i + 4 < 2 * count; ++i)
        halfway[i] = halfwayBetween(stored[i - 2], stored[i], stored[i + 2], stored[i + 4]);
    // The run's first frame is the stored one after `first`, or the one halfway past it.
    std::size_t k = 1, f = 0;
    if ((position & 1) != 0) {
        sum[0] += halfway[2] * volume;
        sum[1] += halfway[3] * volume;
        f = 1;
        k = 2;
    }
    for (; f + 1 < frames; f += 2, ++k) {
        sum[2 * f] += stored[2 * k] * volume;
        sum[2 * f + 1] += stored[2 * k + 1] * volume;
        sum[2 * f + 2] += halfway[2 * k] * volume;
        sum[2 * f + 3] += halfway[2 * k + 1] * volume;
    }
    if (f < frames) {
        sum[2 * f] += stored[2 * k] * volume;
        sum[2 * f + 1] += stored[2 * k + 1] * volume;
    }
    position += frames;
}

} // namespace

Mixer::Mixer(int deviceRate) : _deviceRate(deviceRate > 0 ? deviceRate : 44100), _sum(kBlockFrames * 2), _limiter(_deviceRate) {}

bool Mixer::send(Kind kind, int slot, const AudioClip* clip, AudioStream* stream, float volume) {
    const std::uint32_t written = _written.load(std::memory_order_relaxed);
    if (written - _read.load(std::memory_order_acquire) >= kQueueSize) return false;
    Command& command = _queue[written % kQueueSize];
    command.kind.store(kind, std::memory_order_relaxed);
    command.slot.store(slot, std::memory_order_relaxed);
    command.clip.store(clip, std::memory_order_relaxed);
    command.stream.store(stream, std::memory_order_relaxed);
    command.volume.store(volume, std::memory_order_relaxed);
    _written.store(written + 1, std::memory_order_release);
    return true;
}

bool Mixer::playOneShot(const AudioClip* clip, float volume) {
    return clip && framesOf(*clip) > 0 && send(Kind::OneShot, 0, clip, nullptr, volume);
}

bool Mixer::playLoop(int slot, const AudioClip* clip, float volume) {
    return slot >= 0 && slot < kLoopSlots && clip && framesOf(*clip) > 0 && send(Kind::Loop, slot, clip, nullptr, volume);
}

bool Mixer::playLoop(int slot, AudioStream* stream, float volume) {
    return slot >= 0 && slot < kLoopSlots && stream && stream->sampleRate() > 0 &&
           send(Kind::Loop, slot, nullptr, stream, volume);
}

bool Mixer::stopLoop(int slot) { return slot >= 0 && slot < kLoopSlots && send(Kind::Stop, slot, nullptr, nullptr, 0); }

bool Mixer::setLoopVolume(int slot, float volume) {
    return slot >= 0 && slot < kLoopSlots && send(Kind::Volume, slot, nullptr, nullptr, volume);
}

void Mixer::start(Voice& voice, const AudioClip* clip, float volume, bool loop) const {
    voice.clip = clip;
    voice.stream = nullptr;
    voice.position = 0;
    voice.step = (static_cast<std::uint64_t>(clip->sampleRate) << 32) / static_cast<std::uint64_t>(_deviceRate);
    voice.volume = std::clamp(volume, 0.0f, 1.0f);
    voice.loop = loop;
}

void Mixer::startStream(std::size_t slot, AudioStream* stream, float volume) {
    Voice& voice = _loops[slot];
    voice.clip = nullptr;
    voice.stream = stream;
    voice.position = 0;
    voice.step = (static_cast<std::uint64_t>(stream->sampleRate()) << 32) / static_cast<std::uint64_t>(_deviceRate);
    voice.volume = std::clamp(volume, 0.0f, 1.0f);
    voice.loop = true;
    // Silence before the stream began: what its first frames' neighbours before them read,
    // until the window comes round to them.
    _windows[slot].frames.fill(0);
    _windows[slot].read = 0;
}

void Mixer::takeCommands() {
    const std::uint32_t written = _written.load(std::memory_order_acquire);
    std::uint32_t read = _read.load(std::memory_order_relaxed);
    for (; read != written; ++read) {
        const Command& command = _queue[read % kQueueSize];
        const Kind kind = command.kind.load(std::memory_order_relaxed);
        const auto slot = static_cast<std::size_t>(command.slot.load(std::memory_order_relaxed));
        Voice* loop = &_loops[slot];
        const AudioClip* clip = command.clip.load(std::memory_order_relaxed);
        AudioStream* stream = command.stream.load(std::memory_order_relaxed);
        const float volume = command.volume.load(std::memory_order_relaxed);
        switch (kind) {
        case Kind::OneShot: {
            auto free = std::find_if(_oneShots.begin(), _oneShots.end(), [](const Voice& v) { return !v.clip; });
            if (free != _oneShots.end()) start(*free, clip, volume, false);
            break;
        }
        case Kind::Loop:
            if (stream) startStream(slot, stream, volume);
            else start(*loop, clip, volume, true);
            break;
        case Kind::Stop:
            loop->clip = nullptr;
            loop->stream = nullptr;
            break;
        case Kind::Volume: loop->volume = std::clamp(volume, 0.0f, 1.0f); break;
        }
    }
    _read.store(read, std::memory_order_release);
}

void Mixer::addVoice(Voice& voice, float* sum, std::size_t frames) const {
    const AudioClip& clip = *voice.clip;
    const Pace pace = paceOf(clip.sampleRate, _deviceRate);
    const Reader reader{clip, framesOf(clip), voice.loop};
    // Positions count output frames, or for other rates clip frames in 32.32 fixed point.
    const std::uint64_t frameCount = reader.frames;
    const std::uint64_t end = pace == Pace::Same ? frameCount : pace == Pace::Double ? frameCount * 2 : frameCount << 32;
    const std::uint64_t advance = pace == Pace::Other ? voice.step : 1;
    for (std::size_t i = 0; i < frames; ++i) {
        if (voice.position >= end) {
            if (!voice.loop) {
                voice.clip = nullptr;
                return;
            }
            voice.position -= end;
        }
        float left = 0, right = 0;
        frameAt(pace, voice.position, reader, left, right);
        sum[2 * i] += left * voice.volume;
        sum[2 * i + 1] += right * voice.volume;
        voice.position += advance;
    }
}

void Mixer::addStream(Voice& voice, StreamWindow& window, float* sum, std::size_t frames) const {
    const Pace pace = paceOf(voice.stream->sampleRate(), _deviceRate);
    const std::uint64_t advance = pace == Pace::Other ? voice.step : 1;
    constexpr std::uint64_t kMask = StreamWindow::kWindow - 1;
    const auto at = [&window](std::int64_t frame, int channel) -> float {
        return window.frames[2 * (static_cast<std::uint64_t>(frame) & kMask) + static_cast<std::size_t>(channel)];
    };
    for (std::size_t done = 0; done < frames;) {
        const std::size_t run = std::min(kStreamRun, frames - done);
        // The furthest frame this run reads, one past it read from the stream.
        const std::uint64_t last = voice.position + (run - 1) * advance;
        const std::uint64_t need = (pace == Pace::Same ? last : pace == Pace::Double ? last / 2 + 2 : (last >> 32) + 1) + 1;
        while (window.read < need) {
            const std::uint64_t into = window.read & kMask;
            const auto count = static_cast<std::size_t>(std::min(need - window.read, StreamWindow::kWindow - into));
            voice.stream->read(window.frames.data() + 2 * into, count);
            window.read += count;
        }
        if (pace == Pace::Double) {
            addDoubled(voice.position, window.frames.data(), StreamWindow::kWindow, voice.volume, sum + 2 * done, run);
            done += run;
            continue;
        }
        for (std::size_t i = done; i < done + run; ++i) {
            float left = 0, right = 0;
            frameAt(pace, voice.position, at, left, right);
            sum[2 * i] += left * voice.volume;
            sum[2 * i + 1] += right * voice.volume;
            voice.position += advance;
        }
        done += run;
    }
}

std::uint64_t Mixer::heardFrame() const {
    const std::uint64_t timeline = _timeline.load(std::memory_order_acquire);
    const std::uint64_t mixed = timeline / 2;
    if (timeline & 1) return mixed;
    return mixed - std::min<std::uint64_t>(mixed, _lastBlock.load(std::memory_order_relaxed));
}

void Mixer::mix(std::int16_t* out, std::size_t frames) {
    _timeline.store(2 * _mixed + 1, std::memory_order_release);
    _lastBlock.store(static_cast<std::uint32_t>(frames), std::memory_order_relaxed);
    const std::uint64_t through = _mixed + frames;
    takeCommands();
    while (frames > 0) {
        const std::size_t block = std::min(frames, kBlockFrames);
        std::fill(_sum.begin(), _sum.begin() + static_cast<std::ptrdiff_t>(block * 2), 0.0f);
        for (std::size_t slot = 0; slot < _loops.size(); ++slot) {
            if (_loops[slot].stream) addStream(_loops[slot], _windows[slot], _sum.data(), block);
            else if (_loops[slot].clip) addVoice(_loops[slot], _sum.data(), block);
        }
        for (Voice& voice : _oneShots)
            if (voice.clip) addVoice(voice, _sum.data(), block);
        if (!_limiter.process(_sum.data(), block)) clampToFullScale(_sum.data(), block * 2);
        quantise(_sum.data(), out, block * 2);
        out += block * 2;
        frames -= block;
    }
    _mixed = through;
    _timeline.store(2 * _mixed, std::memory_order_release);
}

} // namespace platform::audio
