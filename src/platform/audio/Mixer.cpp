#include "platform/audio/Mixer.h"

#include "platform/audio/HalfRate.h"

#include <algorithm>
#include <cmath>

namespace platform::audio {
namespace {

constexpr std::size_t kBlockFrames = 1024;
constexpr std::uint64_t kOne = std::uint64_t{1} << 32;

enum class Pace { Same, Double, Other };

Pace paceOf(const AudioClip& clip, int deviceRate) {
    if (clip.sampleRate == deviceRate) return Pace::Same;
    if (clip.sampleRate * 2 == deviceRate) return Pace::Double;
    return Pace::Other;
}

std::size_t framesOf(const AudioClip& clip) {
    return clip.channels > 0 ? clip.samples.size() / static_cast<std::size_t>(clip.channels) : 0;
}

// One clip's frames as the voice reads them: a loop runs round, a one-shot is silent
// outside its frames.
struct Reader {
    const AudioClip& clip;
    std::size_t frames;
    bool loop;

    float at(std::int64_t frame, int channel) const {
        const auto n = static_cast<std::int64_t>(frames);
        if (loop) frame = ((frame % n) + n) % n;
        else if (frame < 0 || frame >= n) return 0.0f;
        const int c = clip.channels == 1 ? 0 : channel;
        return clip.samples[static_cast<std::size_t>(frame) * static_cast<std::size_t>(clip.channels) +
                            static_cast<std::size_t>(c)];
    }

    // The frame at output position `position` for the clip's pace.
    void frame(Pace pace, std::uint64_t position, float& left, float& right) const {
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
};

std::int16_t toSample(float x) { return static_cast<std::int16_t>(std::lround(std::clamp(x, -32768.0f, 32767.0f))); }

} // namespace

Mixer::Mixer(int deviceRate) : _deviceRate(deviceRate > 0 ? deviceRate : 44100), _sum(kBlockFrames * 2), _limiter(_deviceRate) {}

bool Mixer::send(Kind kind, int slot, const AudioClip* clip, float volume) {
    const std::uint32_t written = _written.load(std::memory_order_relaxed);
    if (written - _read.load(std::memory_order_acquire) >= kQueueSize) return false;
    Command& command = _queue[written % kQueueSize];
    command.kind.store(kind, std::memory_order_relaxed);
    command.slot.store(slot, std::memory_order_relaxed);
    command.clip.store(clip, std::memory_order_relaxed);
    command.volume.store(volume, std::memory_order_relaxed);
    _written.store(written + 1, std::memory_order_release);
    return true;
}

bool Mixer::playOneShot(const AudioClip* clip, float volume) {
    return clip && framesOf(*clip) > 0 && send(Kind::OneShot, 0, clip, volume);
}

bool Mixer::playLoop(int slot, const AudioClip* clip, float volume) {
    return slot >= 0 && slot < kLoopSlots && clip && framesOf(*clip) > 0 && send(Kind::Loop, slot, clip, volume);
}

bool Mixer::stopLoop(int slot) { return slot >= 0 && slot < kLoopSlots && send(Kind::Stop, slot, nullptr, 0); }

bool Mixer::setLoopVolume(int slot, float volume) {
    return slot >= 0 && slot < kLoopSlots && send(Kind::Volume, slot, nullptr, volume);
}

void Mixer::start(Voice& voice, const AudioClip* clip, float volume, bool loop) const {
    voice.clip = clip;
    voice.position = 0;
    voice.step = (static_cast<std::uint64_t>(clip->sampleRate) << 32) / static_cast<std::uint64_t>(_deviceRate);
    voice.volume = std::clamp(volume, 0.0f, 1.0f);
    voice.loop = loop;
}

void Mixer::takeCommands() {
    const std::uint32_t written = _written.load(std::memory_order_acquire);
    std::uint32_t read = _read.load(std::memory_order_relaxed);
    for (; read != written; ++read) {
        const Command& command = _queue[read % kQueueSize];
        const Kind kind = command.kind.load(std::memory_order_relaxed);
        Voice* loop = &_loops[static_cast<std::size_t>(command.slot.load(std::memory_order_relaxed))];
        const AudioClip* clip = command.clip.load(std::memory_order_relaxed);
        const float volume = command.volume.load(std::memory_order_relaxed);
        switch (kind) {
        case Kind::OneShot: {
            auto free = std::find_if(_oneShots.begin(), _oneShots.end(), [](const Voice& v) { return !v.clip; });
            if (free != _oneShots.end()) start(*free, clip, volume, false);
            break;
        }
        case Kind::Loop: start(*loop, clip, volume, true); break;
        case Kind::Stop: loop->clip = nullptr; break;
        case Kind::Volume: loop->volume = std::clamp(volume, 0.0f, 1.0f); break;
        }
    }
    _read.store(read, std::memory_order_release);
}

void Mixer::addVoice(Voice& voice, float* sum, std::size_t frames) const {
    const AudioClip& clip = *voice.clip;
    const Pace pace = paceOf(clip, _deviceRate);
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
        reader.frame(pace, voice.position, left, right);
        sum[2 * i] += left * voice.volume;
        sum[2 * i + 1] += right * voice.volume;
        voice.position += advance;
    }
}

void Mixer::mix(std::int16_t* out, std::size_t frames) {
    takeCommands();
    while (frames > 0) {
        const std::size_t block = std::min(frames, kBlockFrames);
        std::fill(_sum.begin(), _sum.begin() + static_cast<std::ptrdiff_t>(block * 2), 0.0f);
        for (Voice& voice : _loops)
            if (voice.clip) addVoice(voice, _sum.data(), block);
        for (Voice& voice : _oneShots)
            if (voice.clip) addVoice(voice, _sum.data(), block);
        _limiter.process(_sum.data(), block);
        for (std::size_t i = 0; i < block * 2; ++i) out[i] = toSample(_sum[i]);
        out += block * 2;
        frames -= block;
    }
}

} // namespace platform::audio
