#include "platform/audio/KeptPass.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>

#include <sys/resource.h>

namespace platform::audio {
namespace {
// Frames made between two looks at the stop request: well under a millisecond of work.
constexpr std::size_t kChunk = 4096;
// Niceness: about a tenth of a normal thread's share of a busy core. The nicest (19) gets
// little more than what a busy core leaves over, and the play makes every frame itself
// for as long as the pass is in the making.
constexpr int kBelowTheGame = 10;
} // namespace

KeptPass::KeptPass(std::unique_ptr<AudioStream> source, std::size_t frames)
    : _source(std::move(source)), _frames(std::max<std::size_t>(1, frames)) {}

void KeptPass::startMaking() {
    std::call_once(_started, [this] { _worker = std::jthread([this](std::stop_token stop) { make(stop); }); });
}

void KeptPass::make(const std::stop_token& stop) {
    // On Linux a thread's niceness is its own, not the process's.
    setpriority(PRIO_PROCESS, 0, kBelowTheGame);
    {
        std::mutex settling;
        std::condition_variable_any settled;
        std::unique_lock lock(settling);
        settled.wait_for(lock, stop, kSettle, [] { return false; });
    }
    if (stop.stop_requested()) return;
    // Not zeroed: every frame of it is written here.
    _pass = std::make_unique_for_overwrite<std::int16_t[]>(2 * _frames);
    for (std::size_t at = 0; at < _frames; at += kChunk) {
        if (stop.stop_requested()) return;
        _source->read(_pass.get() + 2 * at, std::min(kChunk, _frames - at));
    }
    _source.reset();
    _ready.store(true, std::memory_order_release);
}

} // namespace platform::audio
