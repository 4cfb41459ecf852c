#include "platform/core/BackgroundWork.h"

#include <utility>

namespace platform {

std::atomic<int> BackgroundWork::s_running{0};

void BackgroundWork::start(Job job) {
    // Counted before the thread exists, so a caller that starts work never sees it absent.
    ++s_running;
    _threads.emplace_back([job = std::move(job)](std::stop_token stop) {
        struct Ended {
            ~Ended() { --s_running; }
        } ended;
        job(std::move(stop));
    });
}

void BackgroundWork::stop() {
    for (std::jthread& thread : _threads) thread.request_stop();
    for (std::jthread& thread : _threads)
        if (thread.joinable()) thread.join();
    _threads.clear();
}

} // namespace platform
