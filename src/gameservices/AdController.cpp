/*
 * Passes advert requests on to the VideoRewardController on the same object. start() launches
 * firstRun(), which finds that controller and initialises it at the end of the frame; requests
 * that come earlier look it up themselves through rewardController().
 */
#include "gameservices/AdController.h"

#include "platform/core/Application.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SingleInstance.h"

using platform::Application;

platform::Routine AdController::DoActionAfter(Action action, float after) {
    return platform::runAfter(std::move(action), after);
}

void AdController::awake() {
    using platform::SecondCopy, platform::Lifetime;
    if (!platform::claimInstance(Instance, *this, SecondCopy::DestroysItself, Lifetime::SurvivesLoads)) return;
}

void AdController::start() {
    if (!platform::isInstance(Instance, *this)) return; // a copy on its way out
    startRoutine(firstRun());
}

platform::Routine AdController::firstRun() {
    isInit = false;
    videoRewardController = sceneObject().getComponent<VideoRewardController>();
    // Gives the other components of the scene the rest of this frame to start before the
    // controller is initialised.
    co_await platform::wait::endOfFrame();
    initFromRemoteConfig();
}

void AdController::initFromRemoteConfig() {
    // Makes repeated calls harmless: Init is asked for once until firstRun() clears the flag.
    if (isInit) return;
    isInit = true;
    platform::callLive(videoRewardController, "AdController: no VideoRewardController on its object",
                       &VideoRewardController::Init);
}

VideoRewardController* AdController::rewardController() {
    if (!videoRewardController) videoRewardController = sceneObject().getComponent<VideoRewardController>();
    return videoRewardController.get();
}

void AdController::LoadVideoReward() {
    if (!Application::isMobilePlatform()) return;
    if (VideoRewardController* controller = rewardController()) controller->LoadVideoReward();
}

void AdController::ShowVideoReward(Action callBackSuccess, Action callbackFail) {
    if (!Application::isMobilePlatform()) {
        // Posted rather than called here, so the caller finishes its own work before the reward
        // action runs. The failure action is not used on this path.
        if (callBackSuccess) platform::MainThreadQueue::post(std::move(callBackSuccess));
        return;
    }
    if (VideoRewardController* controller = rewardController())
        controller->ShowVideoReward(std::move(callBackSuccess), std::move(callbackFail));
}

bool AdController::RewardedVideoAvaiable() {
    VideoRewardController* controller = rewardController();
    // Without a controller the answer is false, so no video is offered.
    return controller && controller->RewardedVideoAvaiable();
}
