#pragma once
// SdlAudioDevice: the audio device on SDL2_mixer. One-shots take any free mixer channel;
// each looping source gets a reserved channel of its own. When the machine has no audio
// device the game runs silently and says so once in the log. Owned by the app; main thread.
#include "platform/media/AudioDevice.h"

#include <map>
#include <memory>

struct Mix_Chunk;

namespace platform::sdl {

class SdlAudioDevice : public media::AudioDevice {
public:
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool available() const override { return _open; }
    void playOneShot(int sourceId, const media::AudioClipPtr& clip, float volume) override;
    void playLoop(int sourceId, const media::AudioClipPtr& clip, float volume) override;
    void stop(int sourceId) override;
    void setLoopVolume(int sourceId, float volume) override;
    bool isPlaying(int sourceId) const override;

private:
    Mix_Chunk* chunkFor(const media::AudioClipPtr& clip);

    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    bool _open = false;
    std::map<const media::AudioClip*, std::pair<media::AudioClipPtr, std::unique_ptr<Mix_Chunk, ChunkDeleter>>> _chunks;
    std::map<int, int> _loopChannels; // source -> reserved channel
    int _nextReserved = 0;
};

} // namespace platform::sdl
