#include "platform/backend/sdl/SdlAudioDevice.h"

#include "platform/backend/sdl/QuietAlsa.h"
#include "platform/core/Log.h"

#include <SDL.h>

#include <string>

namespace platform::sdl {
void SdlAudioDevice::fill(void* mixer, std::uint8_t* stream, int bytes) {
    static_cast<audio::Mixer*>(mixer)->mix(reinterpret_cast<std::int16_t*>(stream),
                                          static_cast<std::size_t>(bytes) / (2 * sizeof(std::int16_t)));
}

SdlAudioDevice::SdlAudioDevice() : _mixer(std::make_unique<audio::Mixer>(kRate)) {
    quietAlsaErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logLine(std::string("Audio: no sound device (") + SDL_GetError() + "); the game runs silently");
        return;
    }
    _device = open();
    if (_device == 0) {
        logLine(std::string("Audio: no sound device (") + SDL_GetError() + "); the game runs silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    _available = true;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (!_available) return;
    beginClosing();
    if (*_closed) {
        finishClosing();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // SDL's audio thread may sleep out the rest of its buffer before it ends (the dummy
    // driver sleeps a whole one): the game does not wait for it. Closing waits for the
    // callback to return; only then may the mixer and clips go, so the thread that waits
    // keeps them (and the music's streams) until then. SDL's audio stays started to the end
    // of the process.
    std::thread([closing = std::move(_closing), mixer = std::move(_mixer), kept = std::move(_kept),
                 streams = std::move(_streams), retired = std::move(_retired)]() mutable { closing.join(); })
        .detach();
}

void SdlAudioDevice::beginClosing() {
    if (_device == 0) return;
    finishClosing();
    _closed = std::make_shared<std::atomic<bool>>(false);
    _closing = std::thread([device = _device, closed = _closed] {
        SDL_CloseAudioDevice(device);
        *closed = true;
    });
    _device = 0;
}

void SdlAudioDevice::finishClosing() {
    if (_closing.joinable()) _closing.join();
}

std::uint32_t SdlAudioDevice::open() {
    // Two devices never call the one mixer at once.
    finishClosing();
    // SDL converts from this format to whatever the sound card takes.
    SDL_AudioSpec wanted{};
    wanted.freq = kRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = kBufferFrames;
    wanted.callback = fill;
    wanted.userdata = _mixer.get();
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device != 0) SDL_PauseAudioDevice(device, 0);
    return device;
}

const audio::AudioClip* SdlAudioDevice::keep(const audio::AudioClipPtr& clip) {
    _kept.try_emplace(clip.get(), clip);
    return clip.get();
}

int SdlAudioDevice::loopSlot(int sourceId) {
    if (auto it = _loopSlots.find(sourceId); it != _loopSlots.end()) return it->second;
    if (static_cast<int>(_loopSlots.size()) >= audio::Mixer::kLoopSlots) {
        logLine("Audio: too many looping sources");
        return -1;
    }
    const int slot = static_cast<int>(_loopSlots.size());
    _loopSlots.emplace(sourceId, slot);
    return slot;
}

void SdlAudioDevice::playOneShot(int, const audio::AudioClipPtr& clip, float volume) {
    // A clip made as it plays has no end to play once: it only loops.
    if (!_available || !clip || clip->samples.empty()) return;
    _mixer->playOneShot(keep(clip), volume);
}

void SdlAudioDevice::retireStream(int slot) {
    auto it = _streams.find(slot);
    if (it == _streams.end()) return;
    _retired.push_back({std::move(it->second), _mixer->lastSent()});
    _streams.erase(it);
}

void SdlAudioDevice::freeRetiredStreams() {
    // A closed device reads nothing; an open one has let go of what it has taken commands past.
    std::erase_if(_retired, [this](const Retired& r) { return _device == 0 || _mixer->taken(r.until); });
}

void SdlAudioDevice::playLoop(int sourceId, const audio::AudioClipPtr& clip, float volume) {
    if (!_available || !clip || !clip->playable()) return;
    freeRetiredStreams();
    const int slot = loopSlot(sourceId);
    if (slot < 0) return;
    if (!clip->stream) {
        if (!_mixer->playLoop(slot, keep(clip), volume)) return;
        retireStream(slot);
        _looping.insert(sourceId);
        return;
    }
    std::unique_ptr<audio::AudioStream> stream = clip->stream->copy();
    if (!_mixer->playLoop(slot, stream.get(), volume)) return;
    retireStream(slot);
    _streams[slot] = std::move(stream);
    _looping.insert(sourceId);
}

void SdlAudioDevice::setPaused(bool paused) {
    if (!_available) return;
    // A paused SDL device still wakes its thread every buffer to play silence; a closed one
    // has no thread. The mixer keeps its voices meanwhile, so the music goes on from where
    // it stood, and what was asked while closed plays when the device is back.
    if (paused && _device != 0) {
        beginClosing();
    } else if (!paused && _device == 0) {
        _device = open();
        if (_device == 0) logLine(std::string("Audio: the sound device did not come back (") + SDL_GetError() + ")");
    }
}

void SdlAudioDevice::stop(int sourceId) {
    auto it = _loopSlots.find(sourceId);
    if (!_available || it == _loopSlots.end()) return;
    freeRetiredStreams();
    if (!_mixer->stopLoop(it->second)) return;
    _looping.erase(sourceId);
    retireStream(it->second);
}

void SdlAudioDevice::setLoopVolume(int sourceId, float volume) {
    auto it = _loopSlots.find(sourceId);
    if (_available && it != _loopSlots.end()) _mixer->setLoopVolume(it->second, volume);
}

bool SdlAudioDevice::isPlaying(int sourceId) const { return _available && _looping.contains(sourceId); }

} // namespace platform::sdl
