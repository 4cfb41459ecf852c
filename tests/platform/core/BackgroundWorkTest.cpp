// Jobs on workers that are told to stop: stop() returns once every job has ended, a job
// that looks at its token ends at its next look, and the count of running jobs follows.
#include "platform/core/BackgroundWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using platform::BackgroundWork;

TEST(BackgroundWork, StopEndsJobsThatWouldRunForeverAndWaitsForThem) {
    std::atomic<int> steps{0}, ended{0};
    {
        BackgroundWork work;
        for (int i = 0; i < 3; ++i)
            work.start([&](std::stop_token stop) {
                while (!stop.stop_requested()) {
                    ++steps;
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                ++ended;
            });
        EXPECT_EQ(BackgroundWork::running(), 3);
        while (steps.load() < 3) std::this_thread::yield();
        work.stop();
        EXPECT_EQ(ended.load(), 3) << "stop returned before its jobs ended";
        EXPECT_EQ(BackgroundWork::running(), 0);
        // Work started after a stop runs again.
        work.start([&](std::stop_token) { ++ended; });
    }
    EXPECT_EQ(ended.load(), 4) << "the owner's end waits for its jobs";
    EXPECT_EQ(BackgroundWork::running(), 0);
}

} // namespace
