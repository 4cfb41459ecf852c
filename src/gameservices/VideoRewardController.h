#pragma once
// VideoRewardController: talks to the ad mediation SDK for rewarded videos. It subscribes
// to the SDK's four events, asks the SDK to show a video, decides at the close whether the
// reward was earned and hands the outcome to the main-thread queue. Lives on the advert
// front's object (AdController) for the whole run.
// Threads: the SDK's events may arrive on any thread. Their handlers touch only the two
// atomics below and MainThreadQueue; everything else (the two actions, the reload
// sequences) is read and run on the main thread. The close handler does not copy the
// actions on the SDK's thread: it posts a main-thread step that reads them, because a new
// show request replaces them on the main thread and a plain read from another thread would
// race with that write. The outcome itself (rewarded or not) is still decided at the close.
// Every other member: main thread only.
#include "platform/core/Component.h"

#include <atomic>
#include <functional>

class VideoRewardController : public platform::ComponentOf<VideoRewardController> {
  public:
    using Action = std::function<void()>;
    static constexpr int MAX_FAIL = 5;

    // Shared with the SDK's threads.
    std::atomic<bool> isVideoRewarded{false};
    std::atomic<int> failRewardedCount{0};
    // Replaced by every show request, never cleared.
    Action onViewVideoSuccess;
    Action onViewVideoFail;

    VideoRewardController() = default;
    VideoRewardController(const VideoRewardController& other);

    // Subscribes to the SDK's events; called once, by AdController.
    void Init();
    // The reload hook: the SDK keeps a video loaded by itself, so this only counts.
    void LoadVideoReward();
    void ShowVideoReward(Action onSuccess, Action onFailed);
    bool RewardedVideoAvaiable() const;

    // The SDK's events; any thread.
    void HandleRewardedAdClosed();
    void HandleRewardedAdFailedToLoad();
    void HandleUserEarnedReward();
    void HandleRewardedAdLoaded();
    // The caller waits (time scale 0) for one of its actions, so a video that could not
    // be shown reports the failure action rather than nothing.
    void HandleRewardedAdFailedToShow();

    // How often the reload hook has run: its only trace, since the SDK keeps a video
    // loaded by itself; what shows that the reload schedule keeps its times.
    int reloadCount() const { return _reloadCount; }
    bool isSubscribed() const { return _subscribed; }

    void onDestroy() override;

  private:
    // Posts a main-thread step that runs the chosen action of the latest request.
    void postOutcome(bool rewarded) const;
    void postReloadAfter(float seconds) const;

    platform::Ref<VideoRewardController> _self{this};
    int _reloadCount = 0;
    bool _subscribed = false;
};
