#pragma once
// KeptPass: one pass of a loop whose passes all sound the same, made once on a worker and
// from then on only read, so that a play of the loop copies its frames instead of making
// them again pass after pass. The worker starts at the first play, waits kSettle first (the
// music starts with the game, and start-up is when the game holds the most memory and has
// the most to do) and runs below the game's own threads, so that on a busy machine the
// game's frames and sound have their time first, yet the pass is made within moments; until
// it is done a play makes its frames itself. From then on it holds a pass of
// 16-bit stereo for as long as the loop lives (88 KB a second of the pass at half rate). Made and destroyed on the main thread (destroying
// stops the worker between two of its blocks and waits for it); ready() and frames() from
// any thread.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/audio/AudioStream.h"

namespace platform::audio {

class KeptPass {
public:
    static constexpr std::chrono::seconds kSettle{1};

    // `source` stands at the loop's first frame and gives `frames` frames a pass (above 0).
    KeptPass(std::unique_ptr<AudioStream> source, std::size_t frames);

    // Main thread; the first call starts the worker, later ones do nothing.
    void startMaking();
    // Every frame of the pass is made; frames() may be read from then on.
    bool ready() const { return _ready.load(std::memory_order_acquire); }
    // The pass, interleaved stereo from the loop's first frame; only once ready().
    const std::int16_t* frames() const { return _pass.get(); }
    std::size_t passFrames() const { return _frames; }

private:
    void make(const std::stop_token& stop);

    std::unique_ptr<AudioStream> _source; // the worker's alone once it has started
    std::size_t _frames;
    std::unique_ptr<std::int16_t[]> _pass;
    std::atomic<bool> _ready{false};
    std::once_flag _started;
    std::jthread _worker; // last: stopped and joined before what it writes goes
};

} // namespace platform::audio
