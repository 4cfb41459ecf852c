#pragma once
// The fakes of every outside service, installed together for a test, the soak bot, a fuzz
// run or a benchmark. The pointers are for the harness to drive and inspect; the fakes are
// owned by platform::Services and valid until the next install or reset. Main thread only.
#include "support/fakes/FakeAnalytics.h"
#include "support/fakes/FakeAppearance.h"
#include "support/fakes/FakeBrowser.h"
#include "support/fakes/FakeGamesService.h"
#include "support/fakes/FakeLocalNotifications.h"
#include "support/fakes/FakeRewardedVideoSdk.h"
#include "support/fakes/FakeShareSheet.h"
#include "support/fakes/FakeStoreReview.h"
#include "support/fakes/FakeToast.h"

namespace platform {

struct FakeServices {
    FakeAnalytics* analytics = nullptr;
    FakeRewardedVideoSdk* rewardedVideo = nullptr;
    FakeGamesService* gamesService = nullptr;
    FakeStoreReview* storeReview = nullptr;
    FakeLocalNotifications* notifications = nullptr;
    FakeToast* toast = nullptr;
    FakeShareSheet* shareSheet = nullptr;
    FakeBrowser* browser = nullptr;
    FakeAppearance* appearance = nullptr;
};

} // namespace platform

namespace testsupport {

// Replaces every service with its fake.
platform::FakeServices installFakeServices();

} // namespace testsupport
