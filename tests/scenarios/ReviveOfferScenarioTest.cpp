// The revive offer in the real game scene: it belongs to the game that ran out of room, and
// only to that game.
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"
#include "save/GameController.h"
#include "save/GameDataManager.h"
#include "save/SavedGameDocument.h"
#include "scenarios/GameFixture.h"
#include "screens/GameOver.h"
#include "screens/GameReviveController.h"
#include "screens/GameSetting.h"
#include "support/fakes/FakeGamesService.h"
#include "support/fakes/FakeRewardedVideoSdk.h"

using namespace platform;

namespace {

// Brings a game to the revive offer and then leaves that offer in different ways: through the
// pause panel, by a window in the background, by closing, by answering it or by letting it run
// out. runOutOfRoom is the common start, and closeAndRestart carries the saved state into a new
// engine. The tests then check whether the offer is withdrawn, paused, made again or spent, mostly
// by stepping time against kOfferSeconds and looking at the game-over panel and the reported
// scores.
class ReviveOfferScenario : public testsupport::GameFixture {
protected:
    // Starts a game, fills the board and fails a drop: the revive offer counts down.
    void runOutOfRoom() {
        startGame();
        ASSERT_TRUE(inGame());
        // The placement earns points before the board is filled, so a test can tell a kept game
        // from a new one by its score.
        dragPieceTo(0, 4, 4);
        ASSERT_GT(GameController::Instance->Score(), 0);
        step(60);
        fillWholeBoard();
        failADrop();
        ASSERT_TRUE(revive().sceneObject().activeSelf()) << "the offer is shown";
    }
    // The player closes the window; the next start resumes what that close saved.
    void closeAndRestart() {
        // A quit differs from a mere loss of focus: an offer still open at the quit is made again
        // at the next start.
        backend.quit();
        step();
        restartOnWhatWasSaved();
    }
    // Looked up on each call, because after closeAndRestart the controller belongs to a new scene
    // and a kept reference would point into the old one.
    GameReviveController& revive() { return *GamePlay::Instance->_gameReviveController; }
    GameOver& gameOver() { return *GamePlay::Instance->_gameOverController; }
    SceneObject& pausePanel() { return GamePlay::Instance->_gameSettingController->sceneObject(); }
    // Escape opens the pause panel; its buttons take presses once it has slid in.
    void openPause() {
        pressKey(Key::Escape);
        ASSERT_TRUE(GamePlay::Instance->_gameSettingController->IsOpen);
        stepSeconds(GamePlay::Instance->_gameSettingController->AnimationTime + 0.05);
    }
};

TEST_F(ReviveOfferScenario, RestartFromThePausePanelWithdrawsTheOfferOfTheOldGame) {
    runOutOfRoom();
    openPause();
    tapIn(pausePanel(), "RetryButton");
    ASSERT_EQ(filledCells(), 0) << "a new game is on the board";

    // Longer than a whole countdown, so an old offer still counting would have ended the new game
    // by now.
    stepSeconds(GameReviveController::kOfferSeconds + 2);
    EXPECT_FALSE(gameOver().IsOpen) << "the old offer's countdown must not end the new game";
    EXPECT_TRUE(fakes.gamesService->scores.empty()) << "no score was reported for either game";
    EXPECT_TRUE(GameDataManager::Instance->GameDoc.hasBlock()) << "the new game's saved game is kept";
    dragPieceTo(0, 4, 4);
    EXPECT_GT(filledCells(), 0) << "the new game plays on";
}

TEST_F(ReviveOfferScenario, HomeFromThePausePanelWithdrawsTheOfferBeforeTheFadeEnds) {
    runOutOfRoom();
    // The countdown is about to end when the player leaves through the pause panel.
    stepSeconds(GameReviveController::kOfferSeconds - 0.6);
    ASSERT_TRUE(revive().sceneObject().activeSelf()) << "the offer is shown";
    openPause();
    tapIn(pausePanel(), "HomeButton");
    stepSeconds(0.5);
    EXPECT_EQ(SceneManager::activeSceneName(), "MainMenu");
    EXPECT_TRUE(fakes.gamesService->scores.empty()) << "leaving is not a game over";
    EXPECT_GT(GameController::Instance->Score(), 0) << "the unfinished game is kept";
    EXPECT_TRUE(GameDataManager::Instance->GameDoc.hasBlock()) << "its saved game is kept";
}

} // namespace

namespace {

TEST_F(ReviveOfferScenario, TheCountdownWaitsWhileTheWindowIsInTheBackground) {
    runOutOfRoom();
    stepSeconds(3);
    backend.focus(false);
    // These 12 seconds alone outlast the countdown, which the ring's test below places between 9.5
    // and 10.5 seconds.
    stepSeconds(12);
    EXPECT_FALSE(gameOver().IsOpen) << "the offer is still up when the player comes back";
    EXPECT_TRUE(fakes.gamesService->scores.empty());
    backend.focus(true);
    // Three seconds were used before the focus went, so this stops half a second short of the end,
    // and the next second passes it. A countdown started anew on the return would still have 2.5
    // seconds left then.
    stepSeconds(GameReviveController::kOfferSeconds - 3 - 0.5);
    EXPECT_FALSE(gameOver().IsOpen);
    stepSeconds(1);
    EXPECT_TRUE(gameOver().IsOpen) << "the countdown went on from where it stood";
}

} // namespace

namespace {

TEST_F(ReviveOfferScenario, TheCountdownWaitsWhileThePausePanelIsOpenOverTheOffer) {
    runOutOfRoom();
    stepSeconds(2);
    // Read before Escape is pressed, so the later comparison allows no time to be lost while the
    // panel opens or stays open.
    const float before = revive().CurrentTimeRemain;
    pressKey(Key::Escape);
    ASSERT_TRUE(GamePlay::Instance->_gameSettingController->IsOpen) << "the pause panel opens over the offer";
    stepSeconds(GameReviveController::kOfferSeconds + 2);
    EXPECT_FLOAT_EQ(revive().CurrentTimeRemain, before) << "the offer waits for the player";
    EXPECT_FALSE(gameOver().IsOpen);
    EXPECT_TRUE(revive().IsOfferOpen());
    pressKey(Key::Escape);
    ASSERT_FALSE(GamePlay::Instance->_gameSettingController->IsOpen) << "continued";
    // Leaves half a second on the count; the following second carries it past the end.
    stepSeconds(before - 0.5);
    EXPECT_FALSE(gameOver().IsOpen) << "the count goes on from where it stood";
    stepSeconds(1);
    EXPECT_TRUE(gameOver().IsOpen) << "and runs out";
}

TEST_F(ReviveOfferScenario, TheRingShowsTheShareOfTheCountdownThatIsLeft) {
    runOutOfRoom();
    const Image& ring = *findIn(revive().sceneObject(), "CountdownRing")->getComponent<Image>();
    EXPECT_GT(ring.sprite().radialShare, 0.99f) << "full as the offer opens";
    for (double at : {1.5, 4.0, 7.0, 9.5}) {
        SCOPED_TRACE(at);
        // `at` counts from the opening of the offer, so only the part not yet elapsed is stepped:
        // about 1.5 seconds first, then about 2.5 to reach 4. Reading the elapsed time anew keeps
        // frame rounding from adding up.
        stepSeconds(at - (GameReviveController::kOfferSeconds - revive().CurrentTimeRemain));
        const float left = revive().CurrentTimeRemain;
        // The ring must match the controller's own count closely; the next check ties it to the
        // time stepped, with room for whole frames.
        EXPECT_NEAR(ring.sprite().radialShare, left / GameReviveController::kOfferSeconds, 1e-4) << left;
        EXPECT_NEAR(ring.sprite().radialShare, 1 - at / GameReviveController::kOfferSeconds, 0.03);
    }
    stepSeconds(1);
    EXPECT_EQ(ring.sprite().radialShare, 0) << "empty when the count ends";
}

TEST_F(ReviveOfferScenario, AnOfferCutShortByClosingTheWindowIsMadeAgainAtTheResume) {
    struct Case {
        const char* name;
        bool duringTheVideo;
    };
    for (Case c : {Case{"closed during the count", false}, Case{"closed while the video plays", true}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // On a phone the video plays until the advert service answers; the desktop has none.
        if (c.duringTheVideo) backend.setPlatform(RuntimePlatform::Android);
        runOutOfRoom();
        // With four seconds gone, a resume that merely continued the old count would fail the
        // check for a full countdown below.
        stepSeconds(4);
        if (c.duringTheVideo) {
            tapIn(revive().sceneObject(), "ReviveButton");
            ASSERT_EQ(fakes.rewardedVideo->showCalls(), 1) << "the video plays";
        }
        closeAndRestart();
        ASSERT_TRUE(inGame());
        ASSERT_EQ(filledCells(), 100) << "the full board came back";
        step(2);
        ASSERT_TRUE(revive().sceneObject().activeSelf()) << "the offer is made again";
        EXPECT_GT(revive().CurrentTimeRemain, GameReviveController::kOfferSeconds - 0.1f) << "with its full countdown";
        EXPECT_FALSE(gameOver().IsOpen);
        // The default is 1, so a missing key would fail here: the 0 must really have been stored.
        EXPECT_EQ(Prefs::getInt("IS_CAN_REVIVE", 1), 0) << "and is spent again";
        stepSeconds(GameReviveController::kOfferSeconds + 0.5);
        EXPECT_TRUE(gameOver().IsOpen) << "left alone it runs out as any offer";
    }
}

TEST_F(ReviveOfferScenario, AnOfferThatRanOutOrWasAnsweredStaysSpentAfterAClose) {
    struct Case {
        const char* name;
        bool revived;
    };
    for (Case c : {Case{"ran out", false}, Case{"revived", true}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        runOutOfRoom();
        if (c.revived) {
            stepSeconds(1);
            tapIn(revive().sceneObject(), "ReviveButton"); // the desktop continues at once
            stepSeconds(1);
            // Five rows of ten cells are gone from the full 100.
            ASSERT_EQ(filledCells(), 50) << "the revive cleared five rows";
        } else {
            stepSeconds(GameReviveController::kOfferSeconds + 0.5);
            ASSERT_TRUE(gameOver().IsOpen);
        }
        closeAndRestart();
        ASSERT_TRUE(inGame());
        step(2);
        EXPECT_FALSE(revive().sceneObject().activeSelf()) << "no offer at the resume";
        if (!c.revived) {
            EXPECT_EQ(filledCells(), 0) << "the finished game is not resumed";
            // The rest concerns the revived game, and the finished one left only an empty board.
            continue;
        }
        ASSERT_EQ(filledCells(), 50) << "the revived game resumes";
        // The same game runs out of room a second time, now after a restart, so the spent offer
        // must have come back from storage for the game-over panel to open directly.
        fillWholeBoard();
        failADrop();
        EXPECT_FALSE(revive().sceneObject().activeSelf()) << "the game's one offer was used";
        EXPECT_TRUE(gameOver().IsOpen);
    }
}

} // namespace
