/*
 * Turns rewarded-video events into one of two caller actions. A show request stores the actions; a
 * reward event sets a flag, and the close event consumes it to choose success or failure, then
 * posts the result to the main thread. Closes and failed loads also schedule the reload hook
 * through the same queue. Init has to run before a show for these events to arrive here.
 */
#include "gameservices/VideoRewardController.h"

#include "platform/core/MainThreadQueue.h"
#include "platform/services/RewardedVideoSdk.h"
#include "platform/services/Services.h"

using platform::MainThreadQueue;
using platform::Services;

// Written by hand because atomics cannot be copied. The members not listed take their defaults:
// _self refers to the copy, and _subscribed is false, so the copy needs its own Init.
VideoRewardController::VideoRewardController(const VideoRewardController& other)
    : ComponentOf(other), isVideoRewarded(other.isVideoRewarded.load()),
      failRewardedCount(other.failRewardedCount.load()), onViewVideoSuccess(other.onViewVideoSuccess),
      onViewVideoFail(other.onViewVideoFail) {}

void VideoRewardController::Init() {
    if (_subscribed) return;
    _subscribed = true;
    // The handlers hold `this`: the subscription ends in onDestroy, before this dies.
    platform::RewardedVideoEvents events;
    events.closed = [this] { HandleRewardedAdClosed(); };
    events.availabilityChanged = [this](bool available) {
        if (available)
            HandleRewardedAdLoaded();
        else
            HandleRewardedAdFailedToLoad();
    };
    events.rewarded = [this] { HandleUserEarnedReward(); };
    events.showFailed = [this] { HandleRewardedAdFailedToShow(); };
    Services::rewardedVideo().setEvents(std::move(events));
}

void VideoRewardController::onDestroy() {
    // Only a subscribed controller clears the handlers; otherwise destroying an unsubscribed copy
    // would remove those of the original.
    if (_subscribed) Services::rewardedVideo().setEvents({});
    _subscribed = false;
}

void VideoRewardController::LoadVideoReward() {
    ++_reloadCount;
}

void VideoRewardController::ShowVideoReward(Action onSuccess, Action onFailed) {
    // Stored before the show call, so an outcome from this video finds the actions of this
    // request.
    onViewVideoSuccess = std::move(onSuccess);
    onViewVideoFail = std::move(onFailed);
    platform::RewardedVideoSdk& sdk = Services::rewardedVideo();
    if (sdk.isRewardedVideoAvailable()) sdk.showRewardedVideo();
}

bool VideoRewardController::RewardedVideoAvaiable() const {
    return Services::rewardedVideo().isRewardedVideoAvailable();
}

// The exchange reads and clears the flag in one step: after a reward it yields true and success
// runs, and a following close without a reward yields false and failure runs.
void VideoRewardController::HandleRewardedAdClosed() {
    // Taking the flag here keeps the rule "rewarded when the reward came before the close".
    postOutcome(isVideoRewarded.exchange(false));
    postReloadAfter(3);
}

void VideoRewardController::HandleRewardedAdFailedToLoad() {
    // The count returned by the increment is kept, since another thread may reset the counter
    // before the test. Failures 1 to 4 in a row each ask for a reload after 10 seconds; the fifth
    // does not, and a successful load starts the count again.
    const int failures = ++failRewardedCount;
    if (failures < MAX_FAIL) postReloadAfter(10);
}

void VideoRewardController::HandleUserEarnedReward() {
    isVideoRewarded = true;
}

void VideoRewardController::HandleRewardedAdLoaded() {
    failRewardedCount = 0;
}

void VideoRewardController::HandleRewardedAdFailedToShow() {
    postOutcome(false);
}

// Captures a Ref instead of `this`, because the controller may be destroyed before the queue
// reaches the step; the outcome is then dropped.
void VideoRewardController::postOutcome(bool rewarded) const {
    MainThreadQueue::post([self = _self, rewarded] {
        VideoRewardController* controller = self.get();
        if (!controller) return;
        const Action& action = rewarded ? controller->onViewVideoSuccess : controller->onViewVideoFail;
        // A copy: the action may start a new request, which replaces the stored ones.
        if (Action run = action) run();
    });
}

// The delay is started from the main-thread queue, so it counts from there and not from the event.
// The controller is looked up only when the time is over, so one destroyed meanwhile is skipped.
void VideoRewardController::postReloadAfter(float seconds) const {
    MainThreadQueue::postRoutine([self = _self, seconds] {
        return platform::runAfter(
            [self] {
                if (VideoRewardController* controller = self.get()) controller->LoadVideoReward();
            },
            seconds);
    });
}
