#pragma once
// SdlAudioDevice: the audio device as a Mixer on SDL's audio callback. One-shots take any
// free voice; each looping source gets a loop slot of its own. Every clip it was given is
// kept until the device closes, so the audio thread never reads a freed clip. A clip made as
// it plays (music) plays from a copy of its stream made for that play, which is freed once
// the mixer has taken the command that replaced or stopped it. When the
// machine has no audio device the game runs silently and says so once in the log. While the
// game is paused (minimised) the device is closed, so no audio thread runs: on a thread of
// its own, since SDL waits for the audio thread to wake from its sleep (up to a buffer
// long), and the game need not wait with it; opening again waits for that close, and the
// end waits only if it is done (else the closing thread keeps what SDL's thread may still
// read). Owned by the app; main thread (the mixer's queue is what crosses to the audio
// thread, and the mixer outlives every close).
#include "platform/audio/AudioDevice.h"
#include "platform/audio/Mixer.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace platform::sdl {

class SdlAudioDevice : public audio::AudioDevice {
public:
    // The frames SDL asks the mixer for at a time: what is asked for waits at most one of
    // these, and the limiter's look-ahead, before it is heard (24.6 ms at 44.1 kHz), so an
    // effect starts within 25 ms of its cause. The audio thread wakes once for each.
    static constexpr std::uint16_t kBufferFrames = 1024;
    static constexpr int kRate = 44100;

    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool available() const override { return _available; }
    void playOneShot(int sourceId, const audio::AudioClipPtr& clip, float volume) override;
    void playLoop(int sourceId, const audio::AudioClipPtr& clip, float volume) override;
    void stop(int sourceId) override;
    void setLoopVolume(int sourceId, float volume) override;
    bool isPlaying(int sourceId) const override;
    void setPaused(bool paused) override;

private:
    static void fill(void* mixer, std::uint8_t* stream, int bytes);
    // Opens SDL's device on the mixer and starts it; 0 when it cannot.
    std::uint32_t open();
    // Closes the open device on a thread of its own; finishClosing() waits for that.
    void beginClosing();
    void finishClosing();
    const audio::AudioClip* keep(const audio::AudioClipPtr& clip);
    // The loop slot of a source, given one on first use; -1 when all are taken.
    int loopSlot(int sourceId);
    // The slot's stream is no longer played once the mixer takes the last command sent.
    void retireStream(int slot);
    void freeRetiredStreams();

    struct Retired {
        std::unique_ptr<audio::AudioStream> stream;
        std::uint32_t until; // the command after which the mixer reads it no more
    };

    bool _available = false;   // a sound device was found at start
    std::uint32_t _device = 0; // 0: none, or closed while the game is paused
    std::thread _closing;      // closes the device last opened, until joined
    std::shared_ptr<std::atomic<bool>> _closed = std::make_shared<std::atomic<bool>>(true); // that close is done
    std::unique_ptr<audio::Mixer> _mixer;
    std::map<const audio::AudioClip*, audio::AudioClipPtr> _kept;
    std::map<int, int> _loopSlots; // source -> slot
    std::set<int> _looping;        // sources whose loop plays
    std::map<int, std::unique_ptr<audio::AudioStream>> _streams; // slot -> the stream it plays
    std::vector<Retired> _retired;
};

} // namespace platform::sdl
