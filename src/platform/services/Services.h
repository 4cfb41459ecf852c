#pragma once
// Services: the registry of outside services the game reaches (analytics, rewarded video,
// games service, store review, notifications, toast, share sheet, browser). It owns one of
// each, chosen at start-up: the desktop stand-ins by the app, the fakes by tests, or a
// single one replaced with set...(). reset() destroys them all; a test calls it in
// TearDown so no service outlives its test. Asking for a service that was never installed
// logs once and installs its fake, which does nothing visible, rather than crash.
// Main thread only.
#include "platform/services/DesktopBrowser.h"
#include "platform/services/DesktopShareSheet.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Analytics;
class RewardedVideoSdk;
class GamesService;
class StoreReview;
class LocalNotifications;
class Toast;
class ShareSheet;
class Browser;

class DesktopAnalytics;
class DesktopRewardedVideoSdk;
class DesktopGamesService;
class DesktopStoreReview;
class DesktopLocalNotifications;
class DesktopToast;

class FakeAnalytics;
class FakeRewardedVideoSdk;
class FakeGamesService;
class FakeStoreReview;
class FakeLocalNotifications;
class FakeToast;
class FakeShareSheet;
class FakeBrowser;

struct DesktopServiceOptions {
    std::vector<std::string> allowedUrls; // the build's outside pages; nothing else opens
    SetClipboardText setClipboardText;    // the back-end's clipboard
    OpenSystemUrl openUrl;                // the back-end's URL opener
    std::string leaderboardId;            // the leaderboard the local scores are shown for
};

// The installed stand-ins, for plugging in presenters and slots later. Owned by Services;
// valid until the next install or reset.
struct DesktopServices {
    DesktopAnalytics* analytics = nullptr;
    DesktopRewardedVideoSdk* rewardedVideo = nullptr;
    DesktopGamesService* gamesService = nullptr;
    DesktopStoreReview* storeReview = nullptr;
    DesktopLocalNotifications* notifications = nullptr;
    DesktopToast* toast = nullptr;
    DesktopShareSheet* shareSheet = nullptr;
    DesktopBrowser* browser = nullptr;
};

// The installed fakes, for a test to drive and inspect. Owned by Services; valid until the
// next install or reset.
struct FakeServices {
    FakeAnalytics* analytics = nullptr;
    FakeRewardedVideoSdk* rewardedVideo = nullptr;
    FakeGamesService* gamesService = nullptr;
    FakeStoreReview* storeReview = nullptr;
    FakeLocalNotifications* notifications = nullptr;
    FakeToast* toast = nullptr;
    FakeShareSheet* shareSheet = nullptr;
    FakeBrowser* browser = nullptr;
};

class Services {
  public:
    // Replaces every service. The data folder holds the analytics and leaderboard files.
    static DesktopServices installDesktop(const std::filesystem::path& dataFolder,
                                          DesktopServiceOptions options = {});
    static FakeServices installFakes();
    static void reset();

    static Analytics& analytics();
    static RewardedVideoSdk& rewardedVideo();
    static GamesService& gamesService();
    static StoreReview& storeReview();
    static LocalNotifications& notifications();
    static Toast& toast();
    static ShareSheet& shareSheet();
    static Browser& browser();

    static void setAnalytics(std::unique_ptr<Analytics> service);
    static void setRewardedVideo(std::unique_ptr<RewardedVideoSdk> service);
    static void setGamesService(std::unique_ptr<GamesService> service);
    static void setStoreReview(std::unique_ptr<StoreReview> service);
    static void setNotifications(std::unique_ptr<LocalNotifications> service);
    static void setToast(std::unique_ptr<Toast> service);
    static void setShareSheet(std::unique_ptr<ShareSheet> service);
    static void setBrowser(std::unique_ptr<Browser> service);
};

} // namespace platform
