#pragma once
// FakeRewardedVideoSdk: a scriptable ad SDK. The test sets what availability is reported,
// fires the four events itself, from the test thread or from another thread as the real
// SDK may, and reads back the show requests and pause notices the game made.
// Owned by Services (testsupport::installFakeServices) or by a test. Every member may be
// called from any thread.
#include "platform/services/RewardedVideoSdk.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace platform {

class FakeRewardedVideoSdk : public RewardedVideoSdk {
  public:
    bool isRewardedVideoAvailable() override { return _available; }
    void showRewardedVideo() override { ++_showCalls; }
    void onApplicationPause(bool paused) override;
    void setEvents(RewardedVideoEvents events) override;

    // What isRewardedVideoAvailable answers; true until set.
    void setAvailable(bool available) { _available = available; }

    // Deliver an event on the calling thread, as the SDK would. fireAvailability also
    // sets what isRewardedVideoAvailable answers, since a real SDK's report is its state.
    void fireClosed();
    void fireAvailability(bool available);
    void fireRewarded();
    void fireShowFailed();

    // Runs `fire` on a new thread and waits for it, e.g.
    //   sdk.runOnOtherThread([&] { sdk.fireRewarded(); sdk.fireClosed(); });
    static void runOnOtherThread(const std::function<void()>& fire);

    int showCalls() const { return _showCalls; }
    std::vector<bool> pauseNotices() const;
    bool hasSubscribers() const;

  private:
    RewardedVideoEvents events() const;

    mutable std::mutex _mutex;
    RewardedVideoEvents _events;
    std::vector<bool> _pauseNotices;
    std::atomic<bool> _available{true};
    std::atomic<int> _showCalls{0};
};

} // namespace platform
