#pragma once
// Services: the registry of outside services the game reaches (analytics, rewarded video,
// games service, store review, notifications, toast, share sheet, browser, the desktop's appearance). It owns one of
// each, chosen at start-up: the desktop stand-ins by the app, the fakes of the test support
// by tests, or a single one replaced with set...(). reset() destroys them all; a test calls
// it in TearDown so no service outlives its test. Every service must be installed before
// the game asks for one: asking for a missing one logs the error and stops the program.
// Main thread only.
#include "platform/services/DesktopBrowser.h"
#include "platform/services/DesktopShareSheet.h"

#include <filesystem>
#include <memory>
#include <optional>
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
class Appearance;

class DesktopAnalytics;
class DesktopRewardedVideoSdk;
class DesktopGamesService;
class DesktopStoreReview;
class DesktopLocalNotifications;
class DesktopToast;

struct DesktopServiceOptions {
    std::vector<std::string> allowedUrls; // the build's outside pages; nothing else opens
    SetClipboardText setClipboardText;    // the back-end's clipboard
    OpenSystemUrl openUrl;                // the back-end's URL opener
    std::string leaderboardId;            // the leaderboard the local scores are shown for
    // The session bus whose settings portal tells the desktop's look; none keeps the defaults.
    std::optional<std::string> sessionBus;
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
    Appearance* appearance = nullptr;
};

class Services {
  public:
    // Replaces every service. The data folder holds the analytics and leaderboard files.
    static DesktopServices installDesktop(const std::filesystem::path& dataFolder,
                                          DesktopServiceOptions options = {});
    static void reset();
    // The names of the services not installed, empty when all are.
    static std::vector<std::string> missing();

    static Analytics& analytics();
    static RewardedVideoSdk& rewardedVideo();
    static GamesService& gamesService();
    static StoreReview& storeReview();
    static LocalNotifications& notifications();
    static Toast& toast();
    static ShareSheet& shareSheet();
    static Browser& browser();
    static Appearance& appearance();

    static void setAnalytics(std::unique_ptr<Analytics> service);
    static void setRewardedVideo(std::unique_ptr<RewardedVideoSdk> service);
    static void setGamesService(std::unique_ptr<GamesService> service);
    static void setStoreReview(std::unique_ptr<StoreReview> service);
    static void setNotifications(std::unique_ptr<LocalNotifications> service);
    static void setToast(std::unique_ptr<Toast> service);
    static void setShareSheet(std::unique_ptr<ShareSheet> service);
    static void setBrowser(std::unique_ptr<Browser> service);
    static void setAppearance(std::unique_ptr<Appearance> service);
};

} // namespace platform
