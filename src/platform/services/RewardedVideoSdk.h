#pragma once
// RewardedVideoSdk: the ad mediation SDK as the game sees it: whether a rewarded video is
// ready, a request to show it, a pause notice, and four events about the showing. The SDK
// loads videos by itself. Owned by Services; lives until Services::reset().
// Threads: the calls come from the main thread; the events may arrive on ANY thread, so a
// handler must only touch thread-safe state and hand the rest to MainThreadQueue::post.
#include <functional>

namespace platform {

struct RewardedVideoEvents {
    std::function<void()> closed;                  // the player left the video, watched or not
    std::function<void(bool)> availabilityChanged; // true: a video is ready; false: loading failed
    std::function<void()> rewarded;                // the player earned the reward
    std::function<void()> showFailed;              // a show request played nothing
};

class RewardedVideoSdk {
  public:
    virtual ~RewardedVideoSdk() = default;
    virtual bool isRewardedVideoAvailable() = 0;
    // Plays the video full screen; the outcome arrives later as events.
    virtual void showRewardedVideo() = 0;
    virtual void onApplicationPause(bool paused) = 0;
    // Replaces all four handlers (empty ones are not called). Handlers stay until replaced;
    // an event already being delivered may still reach the old ones.
    virtual void setEvents(RewardedVideoEvents events) = 0;
};

} // namespace platform
