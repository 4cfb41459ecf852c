/*
 * Tests the fake rewarded video SDK together with the way its events are meant to be consumed. An
 * event fires on some other thread, its handler counts the thread and posts a closure to
 * MainThreadQueue, and the next step runs that closure on the main thread. The list of arrivals is
 * touched only there and needs no lock, whereas the off-thread counter is atomic.
 */
#include "platform/core/MainThreadQueue.h"
#include "support/EngineFixture.h"
#include "support/fakes/FakeRewardedVideoSdk.h"

#include <atomic>
#include <string>
#include <thread>

using namespace platform;

namespace {

// Subscribes the way the game must: the handlers touch only atomics and post the rest.
class FakeSdkEvents : public testsupport::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        mainThread = std::this_thread::get_id();
        RewardedVideoEvents events;
        events.closed = [this] { handle("closed"); };
        events.availabilityChanged = [this](bool available) {
            handle(available ? "available" : "unavailable");
        };
        events.rewarded = [this] { handle("rewarded"); };
        events.showFailed = [this] { handle("showFailed"); };
        sdk.setEvents(std::move(events));
    }

    void handle(std::string what) {
        if (std::this_thread::get_id() != mainThread) ++offMainThread;
        // The name is moved into the closure because the handler's own copy is gone by the time
        // the queue runs.
        MainThreadQueue::post([this, what = std::move(what)] {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            arrived.push_back(what);
        });
    }

    FakeRewardedVideoSdk sdk;
    std::thread::id mainThread;
    std::atomic<int> offMainThread{0};
    std::vector<std::string> arrived;
};

} // namespace

TEST_F(FakeSdkEvents, EventsFiredOnAnotherThreadArriveOnTheMainThreadInOrder) {
    FakeRewardedVideoSdk::runOnOtherThread([this] {
        sdk.fireRewarded();
        sdk.fireClosed();
        sdk.fireAvailability(false);
        sdk.fireShowFailed();
    });
    EXPECT_EQ(offMainThread, 4);
    // Firing alone delivers nothing; the posted closures wait for a frame.
    EXPECT_TRUE(arrived.empty());
    step();
    EXPECT_EQ(arrived, (std::vector<std::string>{"rewarded", "closed", "unavailable", "showFailed"}));
    EXPECT_FALSE(sdk.isRewardedVideoAvailable());
}

TEST_F(FakeSdkEvents, SeveralThreadsMayFireAtOnce) {
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([this] {
            // Four threads with 50 events each make 200. The order between threads is not fixed,
            // so only the count is checked.
            for (int k = 0; k < 50; ++k)
                sdk.fireAvailability(k % 2 == 0);
        });
    // All threads are joined before the step, so every post is already queued when the frame
    // drains it.
    for (auto& t : threads)
        t.join();
    step();
    EXPECT_EQ(arrived.size(), 200u);
}

TEST_F(FakeSdkEvents, RecordsShowRequestsAndPauseNoticesAndReportsWhatTheTestSets) {
    EXPECT_TRUE(sdk.isRewardedVideoAvailable());
    sdk.setAvailable(false);
    EXPECT_FALSE(sdk.isRewardedVideoAvailable());
    sdk.fireAvailability(true);
    EXPECT_TRUE(sdk.isRewardedVideoAvailable());

    sdk.showRewardedVideo();
    sdk.showRewardedVideo();
    sdk.onApplicationPause(true);
    sdk.onApplicationPause(false);
    EXPECT_EQ(sdk.showCalls(), 2);
    EXPECT_EQ(sdk.pauseNotices(), (std::vector<bool>{true, false}));
    EXPECT_TRUE(sdk.hasSubscribers());
}

TEST(FakeRewardedVideoSdk, EventsWithoutSubscribersAreDropped) {
    FakeRewardedVideoSdk sdk;
    EXPECT_FALSE(sdk.hasSubscribers());
    FakeRewardedVideoSdk::runOnOtherThread([&] {
        sdk.fireClosed();
        sdk.fireRewarded();
        sdk.fireAvailability(false);
        sdk.fireShowFailed();
    });
    // The dropped event still updates the fake's own state, so availability changes with nobody
    // listening.
    EXPECT_FALSE(sdk.isRewardedVideoAvailable());
}
