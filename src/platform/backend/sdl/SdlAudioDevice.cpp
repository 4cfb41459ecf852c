#include "platform/backend/sdl/SdlAudioDevice.h"

#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <string>

namespace platform::sdl {
namespace {
constexpr int kChannels = 32;
constexpr int kReservedForLoops = 4;

int mixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }
} // namespace

void SdlAudioDevice::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

SdlAudioDevice::SdlAudioDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        logLine(std::string("Audio: no sound device (") + SDL_GetError() + "); the game runs silently");
        return;
    }
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kReservedForLoops);
    _open = true;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (!_open) return;
    Mix_HaltChannel(-1);
    _chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::chunkFor(const media::AudioClipPtr& clip) {
    auto it = _chunks.find(clip.get());
    if (it != _chunks.end()) return it->second.second.get();
    // The chunk points into the clip's samples; the map keeps the clip alive with it.
    auto* bytes = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(clip->samples.data()));
    const auto length = static_cast<Uint32>(clip->samples.size() * sizeof(std::int16_t));
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(bytes, length);
    if (!chunk) return nullptr;
    _chunks.emplace(clip.get(), std::make_pair(clip, std::unique_ptr<Mix_Chunk, ChunkDeleter>(chunk)));
    return chunk;
}

void SdlAudioDevice::playOneShot(int, const media::AudioClipPtr& clip, float volume) {
    if (!_open || !clip || clip->samples.empty()) return;
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return;
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel >= 0) Mix_Volume(channel, mixVolume(volume));
}

void SdlAudioDevice::playLoop(int sourceId, const media::AudioClipPtr& clip, float volume) {
    if (!_open || !clip || clip->samples.empty()) return;
    auto it = _loopChannels.find(sourceId);
    if (it == _loopChannels.end()) {
        if (_nextReserved >= kReservedForLoops) {
            logLine("Audio: too many looping sources");
            return;
        }
        it = _loopChannels.emplace(sourceId, _nextReserved++).first;
    }
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return;
    Mix_Volume(it->second, mixVolume(volume));
    Mix_PlayChannel(it->second, chunk, -1);
}

void SdlAudioDevice::stop(int sourceId) {
    auto it = _loopChannels.find(sourceId);
    if (_open && it != _loopChannels.end()) Mix_HaltChannel(it->second);
}

void SdlAudioDevice::setLoopVolume(int sourceId, float volume) {
    auto it = _loopChannels.find(sourceId);
    if (_open && it != _loopChannels.end()) Mix_Volume(it->second, mixVolume(volume));
}

bool SdlAudioDevice::isPlaying(int sourceId) const {
    auto it = _loopChannels.find(sourceId);
    return _open && it != _loopChannels.end() && Mix_Playing(it->second) != 0;
}

} // namespace platform::sdl
