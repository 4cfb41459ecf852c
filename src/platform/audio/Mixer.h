#pragma once
// Mixer: the voices of the audio device, mixed into 16-bit interleaved stereo at the
// device's rate. The main thread asks for sounds through a fixed queue of commands; the
// audio thread takes them at the start of each block it mixes and alone touches the
// voices. One-shots take any free voice (none free: the new one is not heard) and overlap
// freely; each loop slot holds one looping voice whose volume can change while it plays.
// A loop slot may play a stream (AudioStream.h) instead of a clip: its frames are read as
// they are needed, a few ahead of the one heard, and it never ends.
// Clips and streams at the device's rate play frame for frame, at half of it they are
// doubled as they play (HalfRate.h), others are interpolated linearly; mono clips sound on
// both sides.
// Voices add up without headroom and the sum goes through a limiter (Limiter.h), so a loud
// moment is brought just under full scale by a smooth gain instead of being clamped; what
// is asked for is heard kLatencyFrames after the block that takes the command.
// The mixer does not own clips or streams: whoever sends one keeps it alive while it may
// play, that is until the mixer has taken a later command for its slot (taken()).
// Made and destroyed on the main thread while no block is being mixed.
#include "platform/audio/AudioClip.h"
#include "platform/audio/Limiter.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::audio {

class Mixer {
public:
    static constexpr int kOneShotVoices = 28;
    static constexpr int kLoopSlots = 4;
    static constexpr std::size_t kLatencyFrames = Limiter::kLatencyFrames;

    explicit Mixer(int deviceRate);

    // Main thread. Each returns false, and nothing changes, when the command queue is
    // full (the audio thread has stopped taking commands) or the loop slot is out of range.
    bool playOneShot(const AudioClip* clip, float volume);
    bool playLoop(int slot, const AudioClip* clip, float volume);
    bool playLoop(int slot, AudioStream* stream, float volume);
    bool stopLoop(int slot);
    bool setLoopVolume(int slot, float volume);

    // Main thread: the number of the last command sent, and whether the audio thread has
    // taken that command (and every one before it).
    std::uint32_t lastSent() const { return _written.load(std::memory_order_relaxed) - 1; }
    bool taken(std::uint32_t command) const {
        return static_cast<std::int32_t>(_read.load(std::memory_order_acquire) - command - 1) >= 0;
    }

    // Audio thread: the next `frames` frames of the mix.
    void mix(std::int16_t* out, std::size_t frames);

    // Any thread: the earliest frame of the mix (counted from the first mixed) that the sound
    // card may be playing now. While a block is being mixed it is that block's first, heard
    // next; between blocks, the first of the block last handed over, which is playing. What
    // is asked for now is heard from the next block on, kLatencyFrames into it.
    std::uint64_t heardFrame() const;

private:
    enum class Kind : std::uint8_t { OneShot, Loop, Stop, Volume };

    // Written by the main thread before it publishes the slot, read by the audio thread
    // after it sees it published; atomics so the hand-over is plainly race-free.
    struct Command {
        std::atomic<Kind> kind{Kind::Stop};
        std::atomic<int> slot{0};
        std::atomic<const AudioClip*> clip{nullptr};
        std::atomic<AudioStream*> stream{nullptr};
        std::atomic<float> volume{0};
    };

    struct Voice {
        const AudioClip* clip = nullptr; // null: free (unless it plays a stream)
        AudioStream* stream = nullptr;
        std::uint64_t position = 0;      // output frames; clip frames in 32.32 for other rates
        std::uint64_t step = 0;          // clip frames per output frame, 32.32
        float volume = 1;
        bool loop = false;
    };

    // The frames a loop slot's stream has given, the last kWindow of them kept.
    struct StreamWindow {
        static constexpr std::size_t kWindow = 1024;
        std::array<std::int16_t, 2 * kWindow> frames{};
        std::uint64_t read = 0; // frames taken from the stream so far
    };

    bool send(Kind kind, int slot, const AudioClip* clip, AudioStream* stream, float volume);
    void takeCommands();
    void start(Voice& voice, const AudioClip* clip, float volume, bool loop) const;
    void startStream(std::size_t slot, AudioStream* stream, float volume);
    void addVoice(Voice& voice, float* mix, std::size_t frames) const;
    void addStream(Voice& voice, StreamWindow& window, float* mix, std::size_t frames) const;

    static constexpr std::uint32_t kQueueSize = 256;
    std::array<Command, kQueueSize> _queue;
    std::atomic<std::uint32_t> _written{0}; // commands published by the main thread
    std::atomic<std::uint32_t> _read{0};    // commands taken by the audio thread
    // The frames mixed so far, twice over, plus one while a block is being mixed; and the
    // frames of the last block: what the audio thread tells of where it stands.
    std::atomic<std::uint64_t> _timeline{0};
    std::atomic<std::uint32_t> _lastBlock{0};

    const int _deviceRate;
    // Audio thread only.
    std::array<Voice, kOneShotVoices> _oneShots;
    std::array<Voice, kLoopSlots> _loops;
    std::array<StreamWindow, kLoopSlots> _windows;
    std::vector<float> _sum;
    Limiter _limiter;
    std::uint64_t _mixed = 0;
};

} // namespace platform::audio
