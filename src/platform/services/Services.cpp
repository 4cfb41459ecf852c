#include "platform/services/Services.h"

#include "platform/core/Log.h"
#include "platform/services/DesktopAnalytics.h"
#include "platform/services/DesktopGamesService.h"
#include "platform/services/DesktopLocalNotifications.h"
#include "platform/services/DesktopRewardedVideoSdk.h"
#include "platform/services/DesktopStoreReview.h"
#include "platform/services/DesktopToast.h"
#include "platform/services/fakes/FakeAnalytics.h"
#include "platform/services/fakes/FakeBrowser.h"
#include "platform/services/fakes/FakeGamesService.h"
#include "platform/services/fakes/FakeLocalNotifications.h"
#include "platform/services/fakes/FakeRewardedVideoSdk.h"
#include "platform/services/fakes/FakeShareSheet.h"
#include "platform/services/fakes/FakeStoreReview.h"
#include "platform/services/fakes/FakeToast.h"

namespace platform {
namespace {

struct Registry {
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<RewardedVideoSdk> rewardedVideo;
    std::unique_ptr<GamesService> gamesService;
    std::unique_ptr<StoreReview> storeReview;
    std::unique_ptr<LocalNotifications> notifications;
    std::unique_ptr<Toast> toast;
    std::unique_ptr<ShareSheet> shareSheet;
    std::unique_ptr<Browser> browser;
};

Registry& registry() {
    static Registry r;
    return r;
}

// Installs `service` in `slot` and hands back a typed pointer to it.
template <typename Concrete, typename Interface>
Concrete* install(std::unique_ptr<Interface>& slot, std::unique_ptr<Concrete> service) {
    Concrete* raw = service.get();
    slot = std::move(service);
    return raw;
}

template <typename Fake, typename Interface>
Interface& orFake(std::unique_ptr<Interface>& slot, const char* name) {
    if (!slot) {
        logLine(std::string("Services: no ") + name + " service installed; using one that does nothing");
        slot = std::make_unique<Fake>();
    }
    return *slot;
}

} // namespace

DesktopServices Services::installDesktop(const std::filesystem::path& dataFolder,
                                         DesktopServiceOptions options) {
    reset();
    Registry& r = registry();
    DesktopServices d;
    d.analytics = install(r.analytics, std::make_unique<DesktopAnalytics>(dataFolder));
    d.rewardedVideo = install(r.rewardedVideo, std::make_unique<DesktopRewardedVideoSdk>());
    d.gamesService = install(r.gamesService, std::make_unique<DesktopGamesService>(dataFolder, options.leaderboardId));
    d.storeReview = install(r.storeReview, std::make_unique<DesktopStoreReview>());
    d.notifications = install(r.notifications, std::make_unique<DesktopLocalNotifications>());
    d.toast = install(r.toast, std::make_unique<DesktopToast>());
    // Through the registry, so the share sheet follows a toast service replaced later.
    auto showToast = [](std::string text, double seconds) {
        Services::toast().show(std::move(text), seconds);
    };
    d.shareSheet = install(
        r.shareSheet, std::make_unique<DesktopShareSheet>(std::move(options.setClipboardText), showToast));
    d.browser = install(r.browser, std::make_unique<DesktopBrowser>(std::move(options.allowedUrls),
                                                                    std::move(options.openUrl)));
    return d;
}

FakeServices Services::installFakes() {
    reset();
    Registry& r = registry();
    FakeServices f;
    f.analytics = install(r.analytics, std::make_unique<FakeAnalytics>());
    f.rewardedVideo = install(r.rewardedVideo, std::make_unique<FakeRewardedVideoSdk>());
    f.gamesService = install(r.gamesService, std::make_unique<FakeGamesService>());
    f.storeReview = install(r.storeReview, std::make_unique<FakeStoreReview>());
    f.notifications = install(r.notifications, std::make_unique<FakeLocalNotifications>());
    f.toast = install(r.toast, std::make_unique<FakeToast>());
    f.shareSheet = install(r.shareSheet, std::make_unique<FakeShareSheet>());
    f.browser = install(r.browser, std::make_unique<FakeBrowser>());
    return f;
}

void Services::reset() {
    // Users first, then what they use.
    Registry& r = registry();
    r.shareSheet.reset();
    r.browser.reset();
    r.toast.reset();
    r.notifications.reset();
    r.storeReview.reset();
    r.gamesService.reset();
    r.rewardedVideo.reset();
    r.analytics.reset();
}

Analytics& Services::analytics() {
    return orFake<FakeAnalytics>(registry().analytics, "analytics");
}
RewardedVideoSdk& Services::rewardedVideo() {
    return orFake<FakeRewardedVideoSdk>(registry().rewardedVideo, "rewarded video");
}
GamesService& Services::gamesService() {
    return orFake<FakeGamesService>(registry().gamesService, "games");
}
StoreReview& Services::storeReview() {
    return orFake<FakeStoreReview>(registry().storeReview, "store review");
}
LocalNotifications& Services::notifications() {
    return orFake<FakeLocalNotifications>(registry().notifications, "notification");
}
Toast& Services::toast() {
    return orFake<FakeToast>(registry().toast, "toast");
}
ShareSheet& Services::shareSheet() {
    return orFake<FakeShareSheet>(registry().shareSheet, "share");
}
Browser& Services::browser() {
    return orFake<FakeBrowser>(registry().browser, "browser");
}

void Services::setAnalytics(std::unique_ptr<Analytics> service) {
    registry().analytics = std::move(service);
}
void Services::setRewardedVideo(std::unique_ptr<RewardedVideoSdk> service) {
    registry().rewardedVideo = std::move(service);
}
void Services::setGamesService(std::unique_ptr<GamesService> service) {
    registry().gamesService = std::move(service);
}
void Services::setStoreReview(std::unique_ptr<StoreReview> service) {
    registry().storeReview = std::move(service);
}
void Services::setNotifications(std::unique_ptr<LocalNotifications> service) {
    registry().notifications = std::move(service);
}
void Services::setToast(std::unique_ptr<Toast> service) {
    registry().toast = std::move(service);
}
void Services::setShareSheet(std::unique_ptr<ShareSheet> service) {
    registry().shareSheet = std::move(service);
}
void Services::setBrowser(std::unique_ptr<Browser> service) {
    registry().browser = std::move(service);
}

} // namespace platform
