#pragma once
// DesktopRewardedVideoSdk: there are no adverts on a desktop. It answers that a video is
// available (the game then grants the reward without showing one) and never fires an
// event; a show request only leaves a log line. Owned by Services; main thread only.
#include "platform/services/RewardedVideoSdk.h"

namespace platform {

class DesktopRewardedVideoSdk : public RewardedVideoSdk {
  public:
    bool isRewardedVideoAvailable() override { return true; }
    void showRewardedVideo() override;
    void onApplicationPause(bool) override {}
    void setEvents(RewardedVideoEvents events) override { _events = std::move(events); }

  private:
    RewardedVideoEvents _events; // kept, never fired
};

} // namespace platform
