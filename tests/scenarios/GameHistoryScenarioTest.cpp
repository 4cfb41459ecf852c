// Finished games played through the real scenes over the real SQLite store: each is kept
// once in the store's history, with what was counted of it, in the same save as the reset of
// the saved game; a game that has not ended is not kept, whatever happened to the window.
#include "board/Block.h" // GameFixture.h uses it without including it
#include "platform/core/Time.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/store/StoreSnapshot.h"
#include "platform/store/StoreTestSupport.h"
#include "save/GameController.h"
#include "save/GameDataManager.h"
#include "scenarios/GameFixture.h"
#include "scenarios/KnownGame.h"
#include "screens/GameOver.h"
#include "screens/GameReviveController.h"
#include "screens/GameSetting.h"
#include "support/TempFolder.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using platform::GameRecord;

class GameHistoryScenario : public testsupport::GameFixture {
  public:
    void SetUp() override {
        GameFixture::SetUp();
        restart();
    }

    // A new start of the game over the same data folder.
    void restart() { restartOnStoreIn(folder.data()); }
    // What the file holds, read by a connection of its own.
    std::vector<GameRecord> gamesOnDisk() const { return platform::readStoreSnapshot(folder.data()).games; }

    // Whether the piece fits at (row, column) and leaves every row and column with a gap.
    static bool fitsQuietly(const Block& block, int row, int column) {
        const BlockManager& board = *BlockManager::Instance;
        std::vector<std::vector<bool>> filled(10, std::vector<bool>(10, false));
        for (const auto& cell : board.BlockList) filled[cell->rowId][cell->columnId] = cell->isFilled;
        for (const BlockShapeDetails& offset : block.ObjectDetails.objectBlocksids) {
            const int r = row + offset.rowID, c = column + offset.columnId;
            if (r < 0 || r > 9 || c < 0 || c > 9 || filled[r][c]) return false;
            filled[r][c] = true;
        }
        for (int i = 0; i < 10; ++i) {
            bool rowFull = true, columnFull = true;
            for (int j = 0; j < 10; ++j) {
                rowFull = rowFull && filled[i][j];
                columnFull = columnFull && filled[j][i];
            }
            if (rowFull || columnFull) return false;
        }
        return true;
    }
    // Drops a tray piece where it fits and clears no line.
    void placeAPiece() {
        const int before = filledCells();
        for (int k = 0; k < 3; ++k) {
            const Block* block = piece(k) ? piece(k)->getComponent<Block>() : nullptr;
            for (int cell = 0; block && cell < 100; ++cell)
                if (fitsQuietly(*block, cell / 10, cell % 10)) {
                    dragPieceTo(k, cell / 10, cell % 10);
                    step(60);
                    ASSERT_GT(filledCells(), before) << "the piece was placed";
                    return;
                }
        }
        FAIL() << "no piece fits without clearing a line";
    }
    void emptyWholeBoard() {
        BlockManager& board = *BlockManager::Instance;
        for (int row = 0; row < board.TotalRows; ++row)
            for (int column = 0; column < board.TotalColumns; ++column)
                board.setCell(row, column, false, GamePlay::Instance->BlockColor());
    }
    // Fills the board and fails a drop: the revive offer, or the game-over panel once the
    // offer of this game is spent.
    void runOutOfRoom() {
        fillWholeBoard();
        failADrop();
        step();
    }
    void declineRevive() {
        ASSERT_TRUE(revive().IsOfferOpen());
        tapIn(revive().sceneObject(), "CloseButton");
        step(5);
    }
    void takeRevive() {
        ASSERT_TRUE(revive().IsOfferOpen());
        tapIn(revive().sceneObject(), "ReviveButton");
        fakes.rewardedVideo->fireRewarded();
        fakes.rewardedVideo->fireClosed();
        step(60);
        ASSERT_FALSE(revive().IsOfferOpen());
    }
    // Plays on to the game-over panel and notes the final score.
    void endTheGame() {
        runOutOfRoom();
        if (revive().IsOfferOpen()) declineRevive();
        ASSERT_TRUE(gameOver().IsOpen);
        finalScore = gameOver().ShareScore;
        step(30);
    }
    // The window closes as a player closes it: focus lost, then the process ends.
    void closeTheWindow() {
        backend.focus(false);
        step();
        restart();
    }

    GameReviveController& revive() { return *GamePlay::Instance->_gameReviveController; }
    GameOver& gameOver() { return *GamePlay::Instance->_gameOverController; }

    testsupport::TempFolder folder;
    storetest::LogCapture log;
    int finalScore = -1;
};

platform::GameDetails details(int moves, int lines, int bestMoveLines, std::array<int, 4> byLines, bool offered,
                              bool taken) {
    platform::GameDetails d;
    d.moves = moves;
    d.lines = lines;
    d.bestMoveLines = bestMoveLines;
    d.movesByLines = byLines;
    d.reviveOffered = offered;
    d.reviveTaken = taken;
    return d;
}

class GameHistoryCases : public GameHistoryScenario {
  public:
    void reviveTaken() {
        startGame();
        placeAPiece();
        runOutOfRoom();
        takeRevive();
        emptyWholeBoard();
        placeAPiece();
        endTheGame(); // the offer is spent: straight to the panel
    }
    void reviveDeclined() {
        startGame();
        placeAPiece();
        runOutOfRoom();
        declineRevive();
        ASSERT_TRUE(gameOver().IsOpen);
        finalScore = gameOver().ShareScore;
        step(30);
    }
    // A stored game whose next move clears three rows: rows 0 to 2 are full but for columns
    // 0 to 2, and the tray's first piece is the 3 x 3 square.
    void aThreeLineMove() {
        testsupport::KnownGame game;
        game.tray = {"Piece_Square3", "Piece_Single", "Piece_Single"};
        for (int row = 0; row < 3; ++row)
            for (int column = 3; column < 10; ++column) game.filled.push_back({row, column});
        testsupport::storeGame(engine->store(), game);
        restart();
        startGame();
        dragPieceTo(0, 0, 0);
        step(60);
        ASSERT_EQ(filledCells(), 0) << "rows 0 to 2 cleared";
        endTheGame();
    }
    void aResumedGame() {
        startGame();
        placeAPiece();
        closeTheWindow();
        startGame();
        ASSERT_TRUE(GameDataManager::Instance->PlayFromLastStatus);
        placeAPiece();
        endTheGame();
    }
    void aGameOverWhoseResetFailedAndWasRetried() {
        startGame();
        placeAPiece();
        {
            storetest::HeldLock lock(folder.data() / platform::SqlitePreferenceStore::kFileName);
            ASSERT_TRUE(lock.held());
            endTheGame();
            ASSERT_TRUE(GameDataManager::Instance->IsSaveOwed());
            EXPECT_TRUE(gamesOnDisk().empty()) << "nothing landed while the file was locked";
        }
        stepSeconds(GameDataManager::kSaveRetrySeconds + 0.1);
        ASSERT_FALSE(GameDataManager::Instance->IsSaveOwed());
        closeTheWindow(); // another save on top of the retried one
    }
    void aGameEndedByClosingTheWindow() {
        startGame();
        placeAPiece();
        placeAPiece();
        closeTheWindow();
        EXPECT_TRUE(gamesOnDisk().empty()) << "a game left half-way is not finished";
        startGame();
        closeTheWindow(); // again, without a move
        EXPECT_TRUE(gamesOnDisk().empty());
        startGame();
        endTheGame();
    }
};

struct HistoryCase {
    const char* name;
    void (GameHistoryCases::*play)();
    platform::GameDetails counted; // playSeconds is compared on its own
};

void PrintTo(const HistoryCase& c, std::ostream* os) { *os << c.name; }

class GameHistoryTable : public GameHistoryCases, public ::testing::WithParamInterface<HistoryCase> {};

TEST_P(GameHistoryTable, TheFinishedGameIsKeptOnceWithWhatWasCounted) {
    (this->*GetParam().play)();
    if (HasFatalFailure()) return;
    const std::vector<GameRecord> games = gamesOnDisk();
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].score, finalScore);
    ASSERT_TRUE(games[0].details.has_value());
    platform::GameDetails kept = *games[0].details;
    EXPECT_GT(kept.playSeconds, 0);
    kept.playSeconds = 0;
    EXPECT_EQ(kept, GetParam().counted);
    EXPECT_TRUE(platform::DateTime::parse(games[0].endedAt).has_value()) << games[0].endedAt;
}

INSTANTIATE_TEST_SUITE_P(
    Games, GameHistoryTable,
    ::testing::Values(
        HistoryCase{"ReviveTaken", &GameHistoryCases::reviveTaken, details(2, 0, 0, {0, 0, 0, 0}, true, true)},
        HistoryCase{"ReviveDeclined", &GameHistoryCases::reviveDeclined, details(1, 0, 0, {0, 0, 0, 0}, true, false)},
        HistoryCase{"AThreeLineMove", &GameHistoryCases::aThreeLineMove, details(1, 3, 3, {0, 0, 1, 0}, true, false)},
        HistoryCase{"AResumedGameCountsOnce", &GameHistoryCases::aResumedGame,
                    details(2, 0, 0, {0, 0, 0, 0}, true, false)},
        HistoryCase{"AResetThatFailedAndWasRetried", &GameHistoryCases::aGameOverWhoseResetFailedAndWasRetried,
                    details(1, 0, 0, {0, 0, 0, 0}, true, false)},
        HistoryCase{"AGameLeftByClosingTheWindowCountsWhenItEnds", &GameHistoryCases::aGameEndedByClosingTheWindow,
                    details(2, 0, 0, {0, 0, 0, 0}, true, false)}),
    [](const ::testing::TestParamInfo<HistoryCase>& param) { return std::string(param.param.name); });

TEST_F(GameHistoryScenario, TimePlayedIsGameTimeWithoutThePauseOrTheBackground) {
    startGame();
    placeAPiece();
    const double from = platform::Time::time();
    stepSeconds(4); // thinking counts
    pressKey(platform::Key::Escape);
    ASSERT_TRUE(GamePlay::Instance->_gameSettingController->IsOpen);
    stepSeconds(5); // paused: not played
    tapIn(GamePlay::Instance->_gameSettingController->sceneObject(), "ContinueButton");
    ASSERT_FALSE(GamePlay::Instance->_gameSettingController->IsOpen);
    step(40);
    backend.focus(false);
    stepSeconds(10); // in the background: not played
    backend.focus(true);
    step();
    endTheGame();
    const std::vector<GameRecord> games = gamesOnDisk();
    ASSERT_EQ(games.size(), 1u);
    ASSERT_TRUE(games[0].details);
    // From the first piece on, less the 5 s of pause (and the panel's own closing).
    const double played = games[0].details->playSeconds;
    EXPECT_GT(played, 4.5);
    EXPECT_LT(played, platform::Time::time() - from - 5 + 1.1);
}

TEST_F(GameHistoryScenario, AGameWithoutAPlacedPieceAndARestartedOneAreNotKept) {
    startGame();
    runOutOfRoom(); // no piece placed: the full board came from nowhere a player can reach
    if (revive().IsOfferOpen()) declineRevive();
    ASSERT_TRUE(gameOver().IsOpen);
    stepSeconds(2); // the buttons take presses once they are in place
    EXPECT_TRUE(gamesOnDisk().empty());

    tapIn(gameOver().sceneObject(), "RetryButton");
    ASSERT_FALSE(gameOver().IsOpen);
    step(60);
    placeAPiece();
    pressKey(platform::Key::Escape);
    stepSeconds(1); // the panel's buttons take presses once they are in place
    tapIn(GamePlay::Instance->_gameSettingController->sceneObject(), "RetryButton");
    ASSERT_FALSE(GamePlay::Instance->_gameSettingController->IsOpen);
    step(60);
    endTheGame();
    EXPECT_TRUE(gamesOnDisk().empty()) << "the restarted game and the new one without a move";
}

} // namespace
