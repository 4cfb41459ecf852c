/*
 * Checks the games-service manager against fakes: signing in, opening the leaderboard and
 * achievement screens, reporting scores and progress, and asking for a store review. Requests to
 * the fake games service stay open until the test answers them, so the state can be read both
 * before and after the answer. The result of a review is read from the log, which the fixture
 * captures with its own sink. Tests that run a table of cases restart the engine and install new
 * fakes for each row, so that counts begin at zero.
 */
#include "gameservices/GooglePlayServiceManager.h"
#include "gameservices/ServiceFixture.h"
#include "platform/core/Log.h"
#include "platform/services/DesktopStoreReview.h"
#include "support/fakes/FakeAnalytics.h"
#include "support/fakes/FakeGamesService.h"
#include "support/fakes/FakeServices.h"
#include "support/fakes/FakeStoreReview.h"

#include <string>
#include <vector>

using platform::LoggedEvent;
using platform::NetworkReachability;
using platform::ReviewErrorCode;

namespace {

class GooglePlayServiceManagerTest : public testsupport::ServiceFixture {
  protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        // Each line is copied into a string, because a string_view does not keep its text alive
        // after the call.
        _previousSink = platform::setLogSink([this](std::string_view line) { logLines.emplace_back(line); });
    }
    void TearDown() override {
        // The sink captures `this`, so it has to be replaced before the fixture goes away;
        // otherwise a later log line would write into a destroyed object.
        platform::setLogSink(_previousSink);
        ServiceFixture::TearDown();
    }

    // A manager whose first run has happened.
    GooglePlayServiceManager& started(bool authOnStart = true) {
        auto object = platform::SceneObject::create("GooglePlayServiceManager");
        // Set before the object joins the scene and the engine steps, because the manager's first
        // run reads it to decide on signing in.
        object->addComponent<GooglePlayServiceManager>().authOnStart = authOnStart;
        engine->scenes().addRoot(std::move(object));
        step();
        // Instance is the most recently created manager, so a second call gives the second object.
        return *GooglePlayServiceManager::Instance;
    }
    platform::FakeGamesService& games() { return *fakes.gamesService; }

    std::vector<std::string> reviewLines() const {
        std::vector<std::string> out;
        // rfind with position 0 can match nowhere but at the start of the line, which makes it a
        // prefix test.
        for (const auto& line : logLines)
            if (line.rfind("ReviewApp", 0) == 0) out.push_back(line);
        return out;
    }

    std::vector<std::string> logLines;

  private:
    platform::LogSink _previousSink;
};

TEST_F(GooglePlayServiceManagerTest, FirstRunSignsInOnlyWhenAskedToAndOnline) {
    struct Case {
        bool authOnStart;
        NetworkReachability network;
        int signIns;
    };
    const Case cases[] = {
        {true, NetworkReachability::ViaLocalAreaNetwork, 1},
        {true, NetworkReachability::ViaCarrierDataNetwork, 1},
        {true, NetworkReachability::NotReachable, 0},
        {false, NetworkReachability::ViaLocalAreaNetwork, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "authOnStart " << c.authOnStart << ", network " << int(c.network));
        startEngine();
        // The new fakes must be in place before started(), since the first run already calls
        // activate and perhaps sign-in on them.
        fakes = testsupport::installFakeServices();
        engine->reachabilityOverride = c.network;
        GooglePlayServiceManager& manager = started(c.authOnStart);
        EXPECT_EQ(games().activateCalls, 1) << "activated whatever the network";
        EXPECT_EQ(games().signInCalls, c.signIns);
        // Still false in the rows that sign in, because the request has been sent but not
        // answered.
        EXPECT_FALSE(manager.IsAuth());
    }
}

TEST_F(GooglePlayServiceManagerTest, TheFirstRunSignInAnswerSetsIsAuth) {
    GooglePlayServiceManager& manager = started();
    ASSERT_TRUE(games().answerSignIn(true));
    EXPECT_TRUE(manager.IsAuth());
    manager.ShowLeaderBoard();
    EXPECT_EQ(games().showLeaderboardCalls, 1);
    EXPECT_EQ(games().signInCalls, 1) << "signed in: the screen opens at once";
}

TEST_F(GooglePlayServiceManagerTest, ShowLeaderBoardSignsInFirstAndLeavesIsAuthAlone) {
    GooglePlayServiceManager& manager = started(false);
    // With authOnStart false the first run sends no sign-in, so signInCalls counts button presses
    // alone: 1 here and 2 after the next press.
    manager.ShowLeaderBoard();
    EXPECT_EQ(games().showLeaderboardCalls, 0);
    ASSERT_TRUE(games().answerSignIn(true));
    EXPECT_EQ(games().showLeaderboardCalls, 1);
    // The answer opens the screen but is not stored in IsAuth, unlike the answer to the first
    // run's sign-in; the next press therefore has to sign in again.
    EXPECT_FALSE(manager.IsAuth());

    manager.ShowLeaderBoard();
    EXPECT_EQ(games().signInCalls, 2) << "every press signs in again";
    ASSERT_TRUE(games().answerSignIn(false));
    EXPECT_EQ(games().showLeaderboardCalls, 1) << "a refused sign-in opens nothing";

    manager.ShowAchievement();
    ASSERT_TRUE(games().answerSignIn(true));
    EXPECT_EQ(games().showAchievementsCalls, 1);
}

TEST_F(GooglePlayServiceManagerTest, ReportScoreLogsAndSubmitsWhileSignedOut) {
    GooglePlayServiceManager& manager = started(false);
    int callbacks = 0;
    manager.ReportScore("board", 1234, [&callbacks] { ++callbacks; });
    EXPECT_EQ(fakes.analytics->events(), (std::vector<LoggedEvent>{{"game_over", "score", 1234}}));
    ASSERT_EQ(games().scores.size(), 1u);
    // The order is swapped on the way: ReportScore takes the board and then the score, while the
    // service's record holds the score first.
    EXPECT_EQ(games().scores[0], (platform::FakeGamesService::ScoreReport{1234, "board"}));
    ASSERT_TRUE(games().answerReportScore(false));
    // The service refused the score, and the callback runs on acceptance alone.
    EXPECT_EQ(callbacks, 0);

    manager.ReportScore("board", 7, [&callbacks] { ++callbacks; });
    // Two reports are now open at once, this one with an empty callback. Both are accepted, yet
    // the count reaches just 1, so an empty callback is skipped without harm.
    manager.ReportScore("board", 8, {});
    ASSERT_TRUE(games().answerReportScore(true));
    ASSERT_TRUE(games().answerReportScore(true));
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(manager.IsAuth());
}

TEST_F(GooglePlayServiceManagerTest, UnlockAchievementReportsFullProgress) {
    GooglePlayServiceManager& manager = started(false);
    int callbacks = 0;
    manager.UnlockAchievement("first_line", [&callbacks] { ++callbacks; });
    ASSERT_EQ(games().progress.size(), 1u);
    // The caller passes an id and a callback; the manager itself supplies the 100.0.
    EXPECT_EQ(games().progress[0], (platform::FakeGamesService::ProgressReport{"first_line", 100.0}));
    ASSERT_TRUE(games().answerReportProgress(true));
    EXPECT_EQ(callbacks, 1);
}

TEST_F(GooglePlayServiceManagerTest, EachRateGameRunsItsOwnReviewSequence) {
    struct Case {
        ReviewErrorCode request, launch;
        std::string line;
        std::size_t launches;
    };
    // The number in the line tells where the sequence ended: 0 after a good launch, 1 at the
    // request, 2 at the launch. A failed request leaves 0 launches, while a failed launch was
    // still attempted, so two calls give 2.
    const Case cases[] = {
        {ReviewErrorCode::NoError, ReviewErrorCode::NoError, "ReviewApp Error 0 NoError", 2},
        {ReviewErrorCode::NetworkError, ReviewErrorCode::NoError, "ReviewApp Error 1 NetworkError", 0},
        {ReviewErrorCode::NoError, ReviewErrorCode::InternalError, "ReviewApp Error 2 InternalError", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        startEngine();
        fakes = testsupport::installFakeServices();
        // Drops the lines of the previous row, which would otherwise be compared with this row's
        // two.
        logLines.clear();
        fakes.storeReview->setRequestAnswer(c.request);
        fakes.storeReview->setLaunchAnswer(c.launch);
        GooglePlayServiceManager& manager = started(false);
        // Both calls come before any step, so two sequences are under way together; neither
        // replaces the other, and each logs its own line.
        manager.RateGame();
        manager.RateGame();
        EXPECT_EQ(fakes.analytics->names(), (std::vector<std::string>{"rate_game", "rate_game"}));
        step(3);
        EXPECT_EQ(fakes.storeReview->requestCalls, 2);
        EXPECT_EQ(fakes.storeReview->launches.size(), c.launches);
        EXPECT_EQ(reviewLines(), (std::vector<std::string>{c.line, c.line}));
    }
}

TEST_F(GooglePlayServiceManagerTest, TheDesktopReviewStandInEndsAtTheRequest) {
    // Takes the place of the fixture's fake and must be set before RateGame() asks for a review.
    // The 1 in the expected line marks an end at the request.
    platform::Services::setStoreReview(std::make_unique<platform::DesktopStoreReview>());
    started(false).RateGame();
    step(2);
    EXPECT_EQ(reviewLines(), (std::vector<std::string>{"ReviewApp Error 1 NotAvailableOnThisPlatform"}));
}

TEST_F(GooglePlayServiceManagerTest, TheMostRecentlyCreatedCopyIsTheInstanceAndBothLive) {
    GooglePlayServiceManager& first = started(false);
    platform::Ref<GooglePlayServiceManager> firstRef(first);
    GooglePlayServiceManager& second = started(false);
    step();
    // The extra step shows that the newer manager stays the instance, and firstRef that the older
    // one is not destroyed for it.
    EXPECT_EQ(GooglePlayServiceManager::Instance.get(), &second);
    EXPECT_TRUE(firstRef);
    EXPECT_TRUE(first.sceneObject().survivesLoads());
}

} // namespace
