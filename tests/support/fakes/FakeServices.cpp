/*
 * Builds one fresh fake per service, notes the raw address of each, then hands ownership to the
 * Services registry and returns the addresses to the caller.
 */
#include "support/fakes/FakeServices.h"

#include "platform/services/Services.h"

#include <memory>

namespace testsupport {

platform::FakeServices installFakeServices() {
    using platform::Services;
    Services::reset();
    platform::FakeServices fakes;
    auto analytics = std::make_unique<platform::FakeAnalytics>();
    auto rewardedVideo = std::make_unique<platform::FakeRewardedVideoSdk>();
    auto gamesService = std::make_unique<platform::FakeGamesService>();
    auto storeReview = std::make_unique<platform::FakeStoreReview>();
    auto notifications = std::make_unique<platform::FakeLocalNotifications>();
    auto toast = std::make_unique<platform::FakeToast>();
    auto shareSheet = std::make_unique<platform::FakeShareSheet>();
    auto browser = std::make_unique<platform::FakeBrowser>();
    auto appearance = std::make_unique<platform::FakeAppearance>();
    // Addresses must be taken before the moves below, since get() on a moved-from unique_ptr
    // returns null. Values follow the member order of FakeServices; a member added at its end but
    // not here would stay nullptr.
    fakes = {analytics.get(), rewardedVideo.get(), gamesService.get(), storeReview.get(),
             notifications.get(), toast.get(), shareSheet.get(), browser.get(), appearance.get()};
    Services::setAnalytics(std::move(analytics));
    Services::setRewardedVideo(std::move(rewardedVideo));
    Services::setGamesService(std::move(gamesService));
    Services::setStoreReview(std::move(storeReview));
    Services::setNotifications(std::move(notifications));
    Services::setToast(std::move(toast));
    Services::setShareSheet(std::move(shareSheet));
    Services::setBrowser(std::move(browser));
    Services::setAppearance(std::move(appearance));
    // Still valid after the moves: moving a unique_ptr transfers ownership without relocating the
    // object.
    return fakes;
}

} // namespace testsupport
