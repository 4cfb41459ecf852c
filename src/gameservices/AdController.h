#pragma once
// AdController: the advert front. The rest of the game asks it whether a rewarded video
// can be shown and asks for one, handing over a success and a failure action; exactly one
// of them later runs on the main thread (VideoRewardController on the same object does the
// SDK work). On a desktop there are no adverts: the success action runs on the next frame.
// One live instance made with the first scene; it survives loads, and a later copy removes
// its own object at once. Main thread only.
#include "gameservices/VideoRewardController.h"
#include "platform/core/Component.h"

#include <functional>

class AdController : public platform::ComponentOf<AdController> {
  public:
    using Action = std::function<void()>;
    static inline platform::Ref<AdController> Instance;

    platform::Ref<VideoRewardController> videoRewardController;
    bool isInit = false;

    // Waits `after` seconds of game time (standing still at time scale 0), then runs
    // `action` if it is not empty. Whoever receives it starts it.
    static platform::Routine DoActionAfter(Action action, float after);

    void LoadVideoReward();
    void ShowVideoReward(Action callBackSuccess, Action callbackFail);
    bool RewardedVideoAvaiable();
    void initFromRemoteConfig();

    void awake() override;
    void start() override;
    void remapRefs(const platform::RefRemap& remap) override { remap(videoRewardController); }

  private:
    platform::Routine firstRun();
    // The field, or the component on this object before the first run has found it.
    VideoRewardController* rewardController();
};
