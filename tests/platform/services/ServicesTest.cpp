#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/DesktopLocalNotifications.h"
#include "platform/services/Services.h"
#include "support/fakes/FakeAnalytics.h"
#include "support/fakes/FakeBrowser.h"
#include "support/fakes/FakeGamesService.h"
#include "support/fakes/FakeLocalNotifications.h"
#include "support/fakes/FakeRewardedVideoSdk.h"
#include "support/fakes/FakeServices.h"
#include "support/fakes/FakeShareSheet.h"
#include "support/fakes/FakeStoreReview.h"
#include "support/fakes/FakeToast.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class ServicesRegistry : public ::testing::Test {
  protected:
    void TearDown() override {
        Services::reset();
        DateTime::setClockForTests(nullptr);
    }
};

} // namespace

TEST_F(ServicesRegistry, TheAccessorsReachTheInstalledFakes) {
    const FakeServices fakes = testsupport::installFakeServices();
    EXPECT_EQ(&Services::analytics(), fakes.analytics);
    EXPECT_EQ(&Services::rewardedVideo(), fakes.rewardedVideo);
    EXPECT_EQ(&Services::gamesService(), fakes.gamesService);
    EXPECT_EQ(&Services::storeReview(), fakes.storeReview);
    EXPECT_EQ(&Services::notifications(), fakes.notifications);
    EXPECT_EQ(&Services::toast(), fakes.toast);
    EXPECT_EQ(&Services::shareSheet(), fakes.shareSheet);
    EXPECT_EQ(&Services::browser(), fakes.browser);
    EXPECT_EQ(&Services::appearance(), fakes.appearance);

    Services::analytics().logEvent("rate_btn_menu_scene");
    Services::analytics().logEvent("rate_game_popup_cancel", "level", 2);
    // An event logged without a parameter is kept as nullopt and 0, which tells it apart from one
    // whose named parameter has the value 0.
    EXPECT_EQ(fakes.analytics->events(), (std::vector<LoggedEvent>{{"rate_btn_menu_scene", std::nullopt, 0},
                                                                   {"rate_game_popup_cancel", "level", 2}}));
}

TEST_F(ServicesRegistry, MissingNamesEveryServiceNotInstalled) {
    // The comparison depends on order, so a new service has to be added at the place where
    // missing() lists it.
    EXPECT_EQ(Services::missing(), (std::vector<std::string>{"analytics", "rewarded video", "games", "store review",
                                                              "notification", "toast", "share", "browser",
                                                              "appearance"}));
    testsupport::installFakeServices();
    EXPECT_TRUE(Services::missing().empty());
    Services::setBrowser(nullptr);
    EXPECT_EQ(Services::missing(), std::vector<std::string>{"browser"});
}

TEST_F(ServicesRegistry, AskingForAServiceNobodyInstalledStopsTheProgramNamingIt) {
    testsupport::installFakeServices();
    // Installing first and then resetting shows that reset() empties slots that were filled.
    Services::reset();
    // EXPECT_DEATH runs the call in a child process, so the stop does not end the test run and the
    // second accessor can be tried too.
    EXPECT_DEATH(Services::analytics(), "no analytics service installed");
    EXPECT_DEATH(Services::browser(), "no browser service installed");
}

TEST_F(ServicesRegistry, OneServiceCanBeReplaced) {
    testsupport::installFakeServices();
    auto own = std::make_unique<FakeAnalytics>();
    // Taken before the move, since setAnalytics() receives the ownership; the pointer is good
    // until the slot is replaced or reset.
    FakeAnalytics* raw = own.get();
    Services::setAnalytics(std::move(own));
    Services::analytics().logEvent("game_over", "score", 120);
    EXPECT_EQ(raw->names(), (std::vector<std::string>{"game_over"}));
}

TEST_F(ServicesRegistry, TheDesktopSetWritesAnalyticsToTheDataFolder) {
    testsupport::TempFolder folder;
    DateTime::setClockForTests([] { return DateTime{2026, 12, 23, 10, 15, 0}; });
    Services::installDesktop(folder.path());
    Services::analytics().logEvent("rate_game");
    // The service is still installed when the file is read, so logEvent() must have written the
    // whole line out before it returned. The fixed clock makes the time exact.
    EXPECT_EQ(testsupport::readFile(folder.path() / "analytics.jsonl"),
              "{\"time\":\"2026-12-23T10:15:00\",\"event\":\"rate_game\",\"params\":{}}\n");
    EXPECT_TRUE(Services::rewardedVideo().isRewardedVideoAvailable());
}

TEST(LocalNotificationsStandIns, TheDesktopSchedulesNothingAndTheFakeKeepsWhatIsPending) {
    const Notification reminder{.title = "Vornel Block Puzzle",
                                .text = "How many blocks can you connect?",
                                .smallIcon = "notification_icon",
                                .largeIcon = "notification_icon",
                                .fireTime = {2026, 12, 23, 20, 0, 0},
                                .repeatIntervalHours = 24};
    std::vector<std::string> lines;
    auto previous = setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    DesktopLocalNotifications desktop;
    desktop.registerChannel({.id = "channel_id", .name = "Default Channel"});
    // An id of 0 stands for nothing scheduled; the fake's ids below are above 0.
    EXPECT_EQ(desktop.send(reminder, "channel_id"), 0);
    // Put back before the test ends, because the temporary sink refers to the local `lines`.
    setLogSink(std::move(previous));
    EXPECT_EQ(lines.size(), 2u);

    FakeLocalNotifications fake;
    int received = 0;
    EXPECT_FALSE(fake.deliver());
    fake.setReceivedListener([&] { ++received; });
    const int first = fake.send(reminder, "channel_id");
    fake.cancelAll();
    const int second = fake.send(reminder, "channel_id");
    EXPECT_NE(first, second);
    EXPECT_GT(first, 0);
    // cancelAll() empties what is pending but not the record of what was sent: after two sends
    // with a cancel between them, one is pending and two are in `sent`.
    ASSERT_EQ(fake.pending.size(), 1u);
    EXPECT_EQ(fake.pending[0].notification, reminder);
    EXPECT_EQ(fake.sent.size(), 2u);
    EXPECT_TRUE(fake.deliver());
    EXPECT_EQ(received, 1);
}
