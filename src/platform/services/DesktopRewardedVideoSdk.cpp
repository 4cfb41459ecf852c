/*
 * A show request ends in the log line; no stored handler runs.
 */
#include "platform/services/DesktopRewardedVideoSdk.h"

#include "platform/core/Log.h"

namespace platform {

void DesktopRewardedVideoSdk::showRewardedVideo() {
    logInfo("Rewarded video: no adverts on this platform");
}

} // namespace platform
