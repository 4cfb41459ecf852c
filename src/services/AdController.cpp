/*
 * Keeps one ad object alive across scene loads and passes rewarded-video calls to the
 * VideoRewardController on the same object. awake() settles which copy stays, and start() runs
 * firstRun() on that copy alone, which initialises the controller once the frame has ended. Off
 * mobile platforms, loading does nothing and showing reports success without a video.
 */
#include "services/AdController.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/SceneObject.h"

using platform::Application;

platform::Routine AdController::DoActionAfter(Action action, float after) {
    co_await platform::wait::seconds(after);
    if (action) action();
}

void AdController::awake() {
    if (Instance && Instance.get() != this) {
        // The first copy keeps Instance; a later one removes its whole object, not just this
        // component.
        platform::destroy(sceneObject());
        return;
    }
    Instance = this;
    platform::dontDestroyOnLoad(sceneObject());
}

void AdController::start() {
    if (Instance.get() != this) return; // a copy on its way out
    startRoutine(firstRun());
}

platform::Routine AdController::firstRun() {
    isInit = false;
    videoRewardController = sceneObject().getComponent<VideoRewardController>();
    co_await platform::wait::endOfFrame();
    initFromRemoteConfig();
}

void AdController::initFromRemoteConfig() {
    if (isInit) return;
    // Set before the lookup, so a second call does nothing even when no controller was found.
    isInit = true;
    if (VideoRewardController* controller = videoRewardController.get())
        controller->Init();
    else
        platform::logLine("AdController: no VideoRewardController on its object");
}

VideoRewardController* AdController::rewardController() {
    // Looked up again while empty, because a call can come before firstRun() has filled it.
    if (!videoRewardController) videoRewardController = sceneObject().getComponent<VideoRewardController>();
    return videoRewardController.get();
}

void AdController::LoadVideoReward() {
    if (!Application::isMobilePlatform()) return;
    if (VideoRewardController* controller = rewardController()) controller->LoadVideoReward();
}

void AdController::ShowVideoReward(Action callBackSuccess, Action callbackFail) {
    if (!Application::isMobilePlatform()) {
        // Queued rather than called here; the fail callback is dropped.
        if (callBackSuccess) platform::MainThreadQueue::post(std::move(callBackSuccess));
        return;
    }
    if (VideoRewardController* controller = rewardController())
        controller->ShowVideoReward(std::move(callBackSuccess), std::move(callbackFail));
}

bool AdController::RewardedVideoAvaiable() {
    VideoRewardController* controller = rewardController();
    return controller && controller->RewardedVideoAvaiable();
}
