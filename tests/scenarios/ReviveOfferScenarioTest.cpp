// The revive offer in the real game scene: it belongs to the game that ran out of room, and
// only to that game.
#include "play/GameController.h"
#include "save/GameDataManager.h"
#include "save/SavedGameDocument.h"
#include "scenarios/GameFixture.h"
#include "screens/GameOver.h"
#include "screens/GameReviveController.h"
#include "screens/GameSetting.h"
#include "support/fakes/FakeGamesService.h"

using namespace platform;

namespace {

class ReviveOfferScenario : public testsupport::GameFixture {
protected:
    // Starts a game, fills the board and fails a drop: the revive offer counts down.
    void runOutOfRoom() {
        startGame();
        ASSERT_TRUE(inGame());
        dragPieceTo(0, 4, 4);
        ASSERT_GT(GameController::Instance->Score(), 0);
        step(60);
        fillWholeBoard();
        failADrop();
        ASSERT_TRUE(revive().sceneObject().activeSelf()) << "the offer is shown";
    }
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
    stepSeconds(12);
    EXPECT_FALSE(gameOver().IsOpen) << "the offer is still up when the player comes back";
    EXPECT_TRUE(fakes.gamesService->scores.empty());
    backend.focus(true);
    stepSeconds(GameReviveController::kOfferSeconds - 3 - 0.5);
    EXPECT_FALSE(gameOver().IsOpen);
    stepSeconds(1);
    EXPECT_TRUE(gameOver().IsOpen) << "the countdown went on from where it stood";
}

} // namespace
