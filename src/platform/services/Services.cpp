/*
 * Keeps one owning slot for each service in a single static registry and hands out references from
 * it. installDesktop() empties the slots and fills them with the desktop versions, while a setter
 * swaps one slot alone. The getters look their slot up on each call, so a replacement is seen by
 * the next caller, and an empty slot stops the program. missing() checks the slots without that
 * risk, and reset() empties them in a fixed order.
 */
#include "platform/services/Services.h"

#include "platform/core/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/Appearance.h"
#include "platform/services/Browser.h"
#include "platform/services/DesktopAnalytics.h"
#include "platform/services/DesktopGamesService.h"
#include "platform/services/DesktopLocalNotifications.h"
#include "platform/services/DesktopRewardedVideoSdk.h"
#include "platform/services/DesktopStoreReview.h"
#include "platform/services/DesktopToast.h"
#include "platform/services/FixedAppearance.h"
#include "platform/services/GamesService.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/PortalAppearance.h"
#include "platform/services/RewardedVideoSdk.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/StoreReview.h"
#include "platform/services/Toast.h"

#include <cstdlib>

namespace platform {
namespace {

// Members are destroyed in reverse order of declaration, so if reset() was not called before exit,
// appearance still goes first and analytics last. A new service needs a slot here and its lines in
// missing(), reset(), the getters and the setters.
struct Registry {
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<RewardedVideoSdk> rewardedVideo;
    std::unique_ptr<GamesService> gamesService;
    std::unique_ptr<StoreReview> storeReview;
    std::unique_ptr<LocalNotifications> notifications;
    std::unique_ptr<Toast> toast;
    std::unique_ptr<ShareSheet> shareSheet;
    std::unique_ptr<Browser> browser;
    std::unique_ptr<Appearance> appearance;
};

// Built on the first call, so it does not depend on the order in which static objects of other
// source files are set up.
Registry& registry() {
    static Registry r;
    return r;
}

// Installs `service` in `slot` and hands back a typed pointer to it.
template <typename Concrete, typename Interface>
Concrete* install(std::unique_ptr<Interface>& slot, std::unique_ptr<Concrete> service) {
    // Taken before the move, which leaves service null. The pointer is valid until the slot is
    // replaced or reset.
    Concrete* raw = service.get();
    slot = std::move(service);
    return raw;
}

// A service the game asks for that nobody installed is a fault of the start-up, not of the
// moment of the call: the app and every harness install all of them first (missing() says
// which are not). Going on with a stand-in that does nothing would hide it.
template <typename Interface>
Interface& installed(std::unique_ptr<Interface>& slot, const char* name) {
    if (!slot) {
        // Logged first, because abort() ends the process without running destructors.
        logLine(std::string("Services: no ") + name +
                " service installed; install every service before the game starts");
        std::abort();
    }
    // The reference dies with the service in the slot, so fetch it again after an install, a
    // setter or reset() instead of keeping it.
    return *slot;
}

} // namespace

DesktopServices Services::installDesktop(const std::filesystem::path& dataFolder,
                                         DesktopServiceOptions options) {
    // The old services are gone before the first new one is built, so an old and a new one never
    // use the same data folder at once. Should a constructor throw, the slots not yet filled stay
    // empty and missing() names them.
    reset();
    Registry& r = registry();
    DesktopServices d;
    d.analytics = install(r.analytics, std::make_unique<DesktopAnalytics>(dataFolder));
    d.rewardedVideo = install(r.rewardedVideo, std::make_unique<DesktopRewardedVideoSdk>());
    d.gamesService =
        install(r.gamesService, std::make_unique<DesktopGamesService>(dataFolder, options.leaderboardId));
    // Through the registry, so the stand-ins follow a toast service replaced later.
    auto showToast = [](std::string text, double seconds) {
        // The toast slot is looked up when a message is shown, not when this is captured. That is
        // why the store review can be built before the toast is installed; calling it while the
        // slot is empty would abort.
        Services::toast().show(std::move(text), seconds);
    };
    d.storeReview = install(r.storeReview, std::make_unique<DesktopStoreReview>(showToast));
    d.notifications = install(r.notifications, std::make_unique<DesktopLocalNotifications>());
    d.toast = install(r.toast, std::make_unique<DesktopToast>());
    // The clipboard callback is moved out of options, which is this function's own copy; each
    // moved option has a single user.
    d.shareSheet = install(
        r.shareSheet, std::make_unique<DesktopShareSheet>(std::move(options.setClipboardText), showToast));
    d.browser = install(r.browser, std::make_unique<DesktopBrowser>(std::move(options.allowedUrls),
                                                                    std::move(options.openUrl), showToast));
    // Tests whether an address was given at all, not what it says. The two branches install
    // different classes, so DesktopServices holds this one by its interface.
    if (options.sessionBus)
        d.appearance = install(r.appearance, std::make_unique<PortalAppearance>(std::move(options.sessionBus)));
    else
        d.appearance = install(r.appearance, std::make_unique<FixedAppearance>());
    return d;
}

// Lists names in slot order, using the same words the getters pass to installed(), so this list
// and the abort message agree.
std::vector<std::string> Services::missing() {
    Registry& r = registry();
    std::vector<std::string> names;
    if (!r.analytics) names.emplace_back("analytics");
    if (!r.rewardedVideo) names.emplace_back("rewarded video");
    if (!r.gamesService) names.emplace_back("games");
    if (!r.storeReview) names.emplace_back("store review");
    if (!r.notifications) names.emplace_back("notification");
    if (!r.toast) names.emplace_back("toast");
    if (!r.shareSheet) names.emplace_back("share");
    if (!r.browser) names.emplace_back("browser");
    if (!r.appearance) names.emplace_back("appearance");
    return names;
}

void Services::reset() {
    // Users first, then what they use.
    Registry& r = registry();
    // Resetting an empty slot does nothing, so reset() may be called repeatedly or before any
    // install.
    r.appearance.reset();
    r.shareSheet.reset();
    r.browser.reset();
    r.toast.reset();
    // The toast slot is empty from here on, so the destructors of the services below must not show
    // a toast: Services::toast() would abort.
    r.notifications.reset();
    r.storeReview.reset();
    r.gamesService.reset();
    r.rewardedVideo.reset();
    r.analytics.reset();
}

// Like the getters after it, passes the slot by reference so that installed() tests what it holds
// at this moment.
Analytics& Services::analytics() {
    return installed(registry().analytics, "analytics");
}
RewardedVideoSdk& Services::rewardedVideo() {
    return installed(registry().rewardedVideo, "rewarded video");
}
GamesService& Services::gamesService() {
    return installed(registry().gamesService, "games");
}
StoreReview& Services::storeReview() {
    return installed(registry().storeReview, "store review");
}
LocalNotifications& Services::notifications() {
    return installed(registry().notifications, "notification");
}
// The showToast callback made in installDesktop() comes through here on each message.
Toast& Services::toast() {
    return installed(registry().toast, "toast");
}
ShareSheet& Services::shareSheet() {
    return installed(registry().shareSheet, "share");
}
Browser& Services::browser() {
    return installed(registry().browser, "browser");
}

Appearance& Services::appearance() {
    return installed(registry().appearance, "appearance");
}

// Like the setters after it, destroys the service held before, so pointers and references to that
// one end here. Passing null empties the slot: missing() then lists it and the getter aborts.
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
// Changes this slot only; callers holding the earlier Appearance must let go of it first.
void Services::setAppearance(std::unique_ptr<Appearance> service) {
    registry().appearance = std::move(service);
}

} // namespace platform
