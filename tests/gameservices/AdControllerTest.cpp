/*
 * Drives the rewarded-video flow through a fake SDK: a test asks for a show, fires the SDK's
 * events by hand and steps the engine to see which of the request's two actions ran. An event does
 * not run an action on the spot; the result appears in a later frame, so outcomes are read after a
 * step. What the controller remembers, such as isVideoRewarded and failRewardedCount, carries over
 * from one show to the next within a test.
 */
#include "gameservices/AdController.h"
#include "gameservices/ServiceFixture.h"
#include "platform/core/Application.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Time.h"
#include "support/fakes/FakeRewardedVideoSdk.h"

#include <thread>

using platform::RuntimePlatform;

namespace {

class AdControllerTest : public testsupport::ServiceFixture {
  protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        // Needed before a show is requested: with a desktop platform the success comes without the
        // SDK, and sdk().showCalls() would stay 0.
        engine->platformOverride = RuntimePlatform::Android;
        addRoot<AdController, VideoRewardController>("AdController");
        step(); // first run; the subscription is made at the end of this frame
    }

    AdController& ads() { return *AdController::Instance; }
    VideoRewardController& video() { return *ads().videoRewardController; }
    platform::FakeRewardedVideoSdk& sdk() { return *fakes.rewardedVideo; }

    // One show request whose actions count into `outcome`.
    struct Outcome {
        // Counters rather than flags, so that an action run twice is told apart from one run once.
        int successes = 0;
        int failures = 0;
    };
    // Both actions keep a reference to `outcome`, so it has to outlive every frame in which they
    // may still run.
    void show(Outcome& outcome) {
        ads().ShowVideoReward([&outcome] { ++outcome.successes; }, [&outcome] { ++outcome.failures; });
    }
};

TEST_F(AdControllerTest, SubscribesAtTheEndOfItsFirstFrame) {
    EXPECT_TRUE(ads().isInit);
    EXPECT_TRUE(video().isSubscribed());
    EXPECT_TRUE(sdk().hasSubscribers());
}

TEST_F(AdControllerTest, RewardThenCloseRunsTheSuccessOnceOnTheNextFrame) {
    Outcome outcome;
    show(outcome);
    EXPECT_EQ(sdk().showCalls(), 1);
    // The reward is just noted in isVideoRewarded; the close that follows picks success or failure
    // by it and clears it for the next show.
    sdk().fireRewarded();
    sdk().fireClosed();
    EXPECT_EQ(outcome.successes, 0) << "never inside the SDK's event";
    step();
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.failures, 0);
    EXPECT_FALSE(video().isVideoRewarded);
    step(10);
    EXPECT_EQ(outcome.successes, 1);
}

TEST_F(AdControllerTest, CloseWithoutRewardRunsTheFailure) {
    Outcome outcome;
    show(outcome);
    sdk().fireClosed();
    step();
    EXPECT_EQ(outcome.successes, 0);
    EXPECT_EQ(outcome.failures, 1);
}

TEST_F(AdControllerTest, RewardAfterTheCloseFailsThatShowingAndRewardsTheNextClose) {
    Outcome first, second;
    show(first);
    sdk().fireClosed();
    // The close found no reward noted, so the first show fails. This late reward then sets the
    // flag with no close left to use it, and it stays set until the second show's close spends it
    // as a success.
    sdk().fireRewarded();
    step();
    EXPECT_EQ(first.failures, 1);
    EXPECT_EQ(first.successes, 0);
    EXPECT_TRUE(video().isVideoRewarded);

    show(second);
    sdk().fireClosed();
    step();
    EXPECT_EQ(second.successes, 1);
    EXPECT_EQ(second.failures, 0);
    EXPECT_EQ(first.failures + first.successes, 1);
}

TEST_F(AdControllerTest, OnlyTheLatestRequestsActionsRun) {
    Outcome replaced, latest;
    show(replaced);
    show(latest);
    sdk().fireRewarded();
    sdk().fireClosed();
    step();
    // No new show comes before this close. The latest request's actions are still in place and the
    // first close has spent the reward, so this one runs the failure: one success and one failure
    // for the same request.
    sdk().fireClosed();
    step();
    EXPECT_EQ(replaced.successes + replaced.failures, 0);
    EXPECT_EQ(latest.successes, 1);
    EXPECT_EQ(latest.failures, 1);
}

TEST_F(AdControllerTest, AVideoThatFailsToShowReportsTheFailure) {
    Outcome outcome;
    platform::Time::setTimeScale(0); // as the revive dialog leaves it while a video plays
    show(outcome);
    sdk().fireShowFailed();
    // One plain frame is enough although game time stands still, so the report must not wait on a
    // scaled delay.
    step();
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.successes, 0);
}

TEST_F(AdControllerTest, NothingIsShownOrReportedWhenNoVideoIsAvailable) {
    Outcome outcome;
    sdk().setAvailable(false);
    EXPECT_FALSE(ads().RewardedVideoAvaiable());
    show(outcome);
    step(5);
    EXPECT_EQ(sdk().showCalls(), 0);
    EXPECT_EQ(outcome.successes + outcome.failures, 0);
}

TEST_F(AdControllerTest, EventsFromAnotherThreadRunTheirActionOnTheMainThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    int runs = 0;
    ads().ShowVideoReward(
        [&] {
            ranOn = std::this_thread::get_id();
            ++runs;
        },
        [] { FAIL() << "the reward came before the close"; });
    platform::FakeRewardedVideoSdk::runOnOtherThread([this] {
        sdk().fireRewarded();
        sdk().fireClosed();
        sdk().fireAvailability(false);
    });
    EXPECT_EQ(runs, 0);
    step();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ranOn, mainThread);
    EXPECT_EQ(video().failRewardedCount, 1);
}

TEST_F(AdControllerTest, AReloadFollowsEachCloseThreeSecondsOfGameTimeLater) {
    Outcome outcome;
    show(outcome);
    sdk().fireClosed();
    // 2.9 s stays short of the 3 s delay and a further 0.2 s makes 3.1 s, so the two steps enclose
    // the moment of the reload.
    stepSeconds(2.9);
    EXPECT_EQ(video().reloadCount(), 0);
    stepSeconds(0.2);
    EXPECT_EQ(video().reloadCount(), 1);
}

TEST_F(AdControllerTest, LoadFailuresScheduleReloadsUntilTheFifthAndAReportOfAVideoStartsAgain) {
    // The counter goes on to 6, but just the first four failures schedule a reload; the fifth and
    // sixth add none, hence 4 reloads once ten seconds have passed.
    for (int i = 0; i < 6; ++i)
        sdk().fireAvailability(false);
    EXPECT_EQ(video().failRewardedCount, 6);
    stepSeconds(9.9);
    EXPECT_EQ(video().reloadCount(), 0);
    stepSeconds(0.2);
    EXPECT_EQ(video().reloadCount(), 4);

    // Puts the counter back to 0, so the next failure counts as the first and schedules again: 4 +
    // 1 = 5 reloads.
    sdk().fireAvailability(true);
    EXPECT_EQ(video().failRewardedCount, 0);
    sdk().fireAvailability(false);
    stepSeconds(10.1);
    EXPECT_EQ(video().reloadCount(), 5);
}

TEST_F(AdControllerTest, DelayedActionsStandStillWhileTheTimeScaleIsZero) {
    int runs = 0;
    platform::MainThreadQueue::postRoutine(
        [&runs] { return AdController::DoActionAfter([&runs] { ++runs; }, 1); });
    platform::MainThreadQueue::postRoutine(
        [] { return AdController::DoActionAfter({}, 0.5f); }); // empty: no-op
    // Set before the first step, so the 1 s wait gains nothing from the 5 s stepped here and needs
    // the later 1.1 s at normal scale.
    platform::Time::setTimeScale(0);
    stepSeconds(5);
    EXPECT_EQ(runs, 0);
    platform::Time::setTimeScale(1);
    stepSeconds(1.1);
    EXPECT_EQ(runs, 1);
}

TEST_F(AdControllerTest, ALaterCopyRemovesItselfAndTheSubscriptionStaysWithTheFirst) {
    auto& copy = addRoot<AdController, VideoRewardController>("AdController");
    // `copy` must not be used once the object is destroyed; the Ref can still be asked, and then
    // reads false.
    platform::Ref<platform::SceneObject> copyRef(copy);
    step(2);
    EXPECT_FALSE(copyRef);
    ASSERT_TRUE(AdController::Instance);
    EXPECT_TRUE(video().isSubscribed());

    Outcome outcome;
    show(outcome);
    sdk().fireClosed();
    step();
    EXPECT_EQ(outcome.failures, 1) << "the first controller's handlers still receive the events";
}

TEST_F(AdControllerTest, OnADesktopTheSuccessRunsNextFrameWithoutAVideo) {
    // Changed after the controller's first run and still effective, so the platform is looked up
    // when a show is requested.
    engine->platformOverride = RuntimePlatform::LinuxDesktop;
    Outcome outcome;
    show(outcome);
    EXPECT_EQ(outcome.successes, 0);
    step();
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.failures, 0);
    EXPECT_EQ(sdk().showCalls(), 0);

    sdk().setAvailable(false);
    EXPECT_FALSE(ads().RewardedVideoAvaiable()) << "availability still comes from the SDK";
    // An empty success action is accepted: nothing runs, and the failure is not called in its
    // place.
    ads().ShowVideoReward({}, [&outcome] { ++outcome.failures; });
    step(3);
    EXPECT_EQ(outcome.failures, 0);
}

} // namespace
