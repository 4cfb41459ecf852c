/*
 * Checks the daily reminder that is scheduled when the game is paused and cancelled when it
 * resumes. Leaving and coming back are played as pause events followed by a frame, under a fixed
 * clock so that fire times are predictable. The fake service keeps two records: `pending` holds
 * what is still scheduled, while `sent` also keeps what has since been cancelled. The on/off
 * switch and the registration flag are checked through the stored preferences.
 */
#include "gameservices/LocalNotification.h"
#include "gameservices/ServiceFixture.h"
#include "platform/core/Application.h"
#include "platform/core/DateTime.h"
#include "platform/core/Scheduler.h"
#include "platform/store/PreferenceValues.h"
#include "platform/store/Prefs.h"
#include "save/PlayerKeys.h"
#include "support/fakes/FakeLocalNotifications.h"
#include "support/fakes/FakeServices.h"

#include "platform/core/Random.h"

#include <algorithm>
#include <set>
#include <string>

using platform::DateTime;
using platform::RuntimePlatform;

namespace {

class LocalNotificationTest : public testsupport::ServiceFixture {
  protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        // Reminders are sent and cancelled on Android alone, so the tests need this value before
        // the manager's first run.
        engine->platformOverride = RuntimePlatform::Android;
        // Half an hour before the 20:00 reminder, so a test that leaves without setting the clock
        // gets one for the same day.
        setClock({2026, 3, 14, 19, 30, 0});
    }
    void TearDown() override {
        // The test clock is static and would outlive this fixture; an empty function takes it away
        // again.
        DateTime::setClockForTests({});
        ServiceFixture::TearDown();
    }

    void setClock(DateTime now) {
        // The lambda holds its own copy of the time, so the clock stands still until it is set
        // again.
        DateTime::setClockForTests([now] { return now; });
    }
    LocalNotification& started() {
        auto& object = addRoot<LocalNotification>("LocalNotification");
        step();
        return *object.getComponent<LocalNotification>();
    }
    void leave() {
        backend.pause(true);
        step();
    }
    void comeBack() {
        backend.pause(false);
        step();
    }
    platform::FakeLocalNotifications& service() { return *fakes.notifications; }
};

TEST_F(LocalNotificationTest, LeavingSchedulesOneDailyReminderAtTheNextEightPm) {
    struct Case {
        DateTime leftAt;
        DateTime fires;
    };
    // The rows walk around the limit: 19:30 gives the same day, 21:00 the next. Exactly 20:00:00
    // still counts as today, while one second later moves on a day, which on 31 December also
    // changes month and year.
    const Case cases[] = {
        {{2026, 3, 14, 19, 30, 0}, {2026, 3, 14, 20, 0, 0}},
        {{2026, 3, 14, 21, 0, 0}, {2026, 3, 15, 20, 0, 0}},
        {{2026, 3, 14, 20, 0, 0}, {2026, 3, 14, 20, 0, 0}},
        {{2026, 12, 31, 20, 0, 1}, {2027, 1, 1, 20, 0, 0}},
    };
    // One manager serves all rows. The comeBack() that ends each row empties `pending`, so the
    // size of 1 in the next row can come from its own leave() alone.
    started();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leftAt.toText());
        // Has to precede leave(), because the fire time is worked out from the clock at the moment
        // of the pause.
        setClock(c.leftAt);
        leave();
        ASSERT_EQ(service().pending.size(), 1u);
        const auto& sent = service().pending[0];
        EXPECT_EQ(sent.notification.fireTime, c.fires);
        EXPECT_EQ(sent.notification.repeatIntervalHours, 24);
        EXPECT_EQ(sent.channelId, "channel_id");
        comeBack();
        EXPECT_TRUE(service().pending.empty());
    }
}

// The eight reminder texts as the game's listing words them.
const std::set<std::string> kReminderTexts{
    "Can you put them in the right place?",
    "Let's take a break and have a good night!",
    "Your brain wants some puzzles for sure!",
    "Ready to have FUN? Play now the best puzzle game!",
    "How many blocks can you connect?",
    "Very fun game that keeps your mind sharp.",
    "Play it when you are bored or want to train your brain",
    "We miss you! Comeback and play a game of Vornel! Puzzle",
};

TEST_F(LocalNotificationTest, TheReminderCarriesTheGamesTitleIconsAndOneOfTheTexts) {
    started();
    leave();
    ASSERT_EQ(service().sent.size(), 1u);
    const platform::Notification& n = service().sent[0].notification;
    EXPECT_EQ(n.title, "Vornel Block Puzzle");
    EXPECT_EQ(n.smallIcon, "notification_icon");
    EXPECT_EQ(n.largeIcon, "notification_icon");
    // The text is drawn at random, so the test can ask for membership in the set but not for a
    // certain text.
    EXPECT_TRUE(kReminderTexts.contains(n.text)) << n.text;
    EXPECT_FALSE(n.shouldAutoCancel);
    EXPECT_TRUE(n.group.empty() && n.sortKey.empty() && n.intentData.empty());
}

// Each leave draws afresh from all eight: over many leaves every text comes, and no other.
TEST_F(LocalNotificationTest, EveryTextIsDrawnInTurnAndNoOther) {
    // A fixed seed makes the draws repeatable. If the eight texts are equally likely, 200 draws
    // miss a given one with a chance of (7/8)^200, less than 1 in 10^11, so comparing whole sets
    // is dependable.
    platform::Random::seed(20260314);
    started();
    std::set<std::string> drawn;
    for (int i = 0; i < 200; ++i) {
        leave();
        comeBack();
    }
    for (const auto& s : service().sent) drawn.insert(s.notification.text);
    // One per leave: coming back adds nothing to `sent`, and cancelling removes nothing from it.
    EXPECT_EQ(service().sent.size(), 200u);
    EXPECT_EQ(drawn, kReminderTexts);
}

TEST_F(LocalNotificationTest, PauseAndResumeCancelFirstOnlyThePauseSchedules) {
    started();
    leave();
    // The pause cancels before it schedules; in the other order it would wipe out the reminder it
    // had just made.
    EXPECT_EQ(service().cancelAllCalls, 1);
    EXPECT_EQ(service().sent.size(), 1u);
    comeBack();
    EXPECT_EQ(service().cancelAllCalls, 2);
    EXPECT_EQ(service().sent.size(), 1u);
    EXPECT_TRUE(service().pending.empty());
}

TEST_F(LocalNotificationTest, SwitchedOffNothingIsSentButReturningStillCancels) {
    started();
    leave(); // one reminder pending from before the switch
    comeBack();
    LocalNotification::SetEnableNotification(false);
    leave();
    comeBack();
    EXPECT_EQ(service().sent.size(), 1u);
    // Two rounds of leaving and returning, each with two cancels, make 4: the switch holds back
    // the sending, but the pause while switched off cancels as well.
    EXPECT_EQ(service().cancelAllCalls, 4);
    EXPECT_TRUE(service().pending.empty());
}

TEST_F(LocalNotificationTest, TheSwitchIsStoredAsOneOrZeroWithoutSaving) {
    EXPECT_TRUE(LocalNotification::EnableNotification()) << "absent reads as on";
    // Taken before the switch is written, so the comparison below shows that neither write caused
    // a save.
    const int saves = memoryStore->saveCount();
    LocalNotification::SetEnableNotification(false);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(platform::Prefs::getInt("EnableNotification", -1), 0);
    EXPECT_FALSE(LocalNotification::EnableNotification());
    LocalNotification::SetEnableNotification(true);
    EXPECT_EQ(platform::Prefs::getInt("EnableNotification", -1), 1);
    EXPECT_EQ(memoryStore->saveCount(), saves);
    platform::Prefs::setInt("EnableNotification", 2);
    EXPECT_FALSE(LocalNotification::EnableNotification()) << "on only when the stored value is 1";
}

TEST_F(LocalNotificationTest, TheChannelIsRegisteredOnEveryPlatformTheListenerOnlyOnAndroid) {
    const platform::NotificationChannel expected{
        "channel_id", "Default Channel", "Generic notifications", 3, false, false, true, true, 1};
    for (RuntimePlatform p :
         {RuntimePlatform::Android, RuntimePlatform::LinuxDesktop, RuntimePlatform::IPhone}) {
        SCOPED_TRACE(int(p));
        startEngine();
        fakes = testsupport::installFakeServices();
        // Has to come after startEngine() and before started(): the manager's first run reads it
        // to decide on the listener, while the channel is registered either way.
        engine->platformOverride = p;
        LocalNotification& notifications = started();
        EXPECT_TRUE(notifications.sceneObject().survivesLoads());
        EXPECT_EQ(service().channels, (std::vector<platform::NotificationChannel>{expected}));
        EXPECT_EQ(service().hasListener(), p == RuntimePlatform::Android);
    }
}

TEST_F(LocalNotificationTest, OffAndroidNothingIsCancelledOrSent) {
    // Replaces the Android value from SetUp before the manager exists, so its first run and all
    // three pause changes see a desktop.
    engine->platformOverride = RuntimePlatform::LinuxDesktop;
    started();
    leave();
    comeBack();
    leave();
    EXPECT_EQ(service().cancelAllCalls, 0);
    EXPECT_TRUE(service().sent.empty());
}

TEST_F(LocalNotificationTest, ADeliveredReminderSchedulesOneMore) {
    started();
    // There was no leave() before this, so the one pending reminder can come from nothing but the
    // delivery listener. The leave() that follows cancels it before scheduling its own, which
    // keeps the number at 1 instead of 2.
    ASSERT_TRUE(service().deliver());
    EXPECT_EQ(service().pending.size(), 1u);
    leave();
    EXPECT_EQ(service().pending.size(), 1u) << "leaving cancels it and schedules one";
}

TEST_F(LocalNotificationTest, RegisteringStoresTheFlagSavesAndRunsAOneFrameRoutine) {
    platform::Scheduler& scheduler = engine->scheduler();
    // A baseline, since the engine may have tasks of its own; the checks below look at the
    // difference.
    const std::size_t tasksBefore = scheduler.taskCount();
    LocalNotification::RegisterForNotification();
    // savedValues() shows what a save has written and Prefs what is set now; reading both proves
    // that the flag was stored and also saved.
    EXPECT_EQ(
        platform::intOr(memoryStore->savedValues(), PlayerKeys::Instance().IS_REG_LOCAL_NOTIFICATION, 0), 1);
    EXPECT_EQ(platform::Prefs::getInt(PlayerKeys::Instance().IS_REG_LOCAL_NOTIFICATION), 1);
    EXPECT_TRUE(engine->queue().hasItems()) << "the routine is posted, not run on the caller's stack";
    step();
    EXPECT_FALSE(engine->queue().hasItems());
    EXPECT_EQ(scheduler.taskCount(), tasksBefore + 1) << "started, waiting for the next frame";
    // Nothing to wait for in seconds: the routine is due at once and is held back just until the
    // next frame.
    EXPECT_EQ(scheduler.secondsUntilDue(), 0);
    step();
    EXPECT_EQ(scheduler.taskCount(), tasksBefore) << "one frame later it has ended";
}

} // namespace
