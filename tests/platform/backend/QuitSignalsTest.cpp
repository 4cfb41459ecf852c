// Ctrl+C or a SIGTERM must reach a game resting in SDL's wait at once: the handler only
// raises a flag, and the watcher thread it wakes calls the back-end's wake.
#include "platform/backend/sdl/QuitSignals.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>

namespace platform::sdl {
namespace {

volatile std::sig_atomic_t g_earlierHandlerCalls = 0;
extern "C" void countEarlierHandler(int) { g_earlierHandlerCalls = g_earlierHandlerCalls + 1; }

TEST(QuitSignals, EachSignalRaisesTheFlagAndWakesFromAnotherThreadUntilItDies) {
    struct sigaction earlier{};
    earlier.sa_handler = countEarlierHandler;
    sigemptyset(&earlier.sa_mask);
    struct sigaction saved{};
    sigaction(SIGTERM, &earlier, &saved);

    std::mutex mutex;
    std::condition_variable woken;
    int wakes = 0;
    std::thread::id wakeThread;
    {
        QuitSignals signals([&] {
            std::lock_guard lock(mutex);
            ++wakes;
            wakeThread = std::this_thread::get_id();
            woken.notify_all();
        });
        for (int expected : {1, 2}) {
            SCOPED_TRACE(expected);
            std::raise(expected == 1 ? SIGTERM : SIGINT);
            EXPECT_TRUE(QuitSignals::raised());
            std::unique_lock lock(mutex);
            ASSERT_TRUE(woken.wait_for(lock, std::chrono::seconds(10), [&] { return wakes == expected; }));
            EXPECT_NE(wakeThread, std::this_thread::get_id());
            lock.unlock();
            EXPECT_TRUE(QuitSignals::take());
            EXPECT_FALSE(QuitSignals::take());
        }
    }
    // Gone, it leaves the earlier handler in place and wakes no one.
    std::raise(SIGTERM);
    EXPECT_EQ(g_earlierHandlerCalls, 1);
    EXPECT_FALSE(QuitSignals::raised());
    EXPECT_EQ(wakes, 2);
    sigaction(SIGTERM, &saved, nullptr);
}

} // namespace
} // namespace platform::sdl
