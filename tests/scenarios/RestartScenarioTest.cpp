// Leaving the app and starting it again: the new process finds exactly what the last save
// wrote, and the game it shows must agree with it.
#include "board/Block.h"
#include "board/BlockTrayManager.h"
#include "save/GameController.h"
#include "save/GameDataManager.h"
#include "save/PlayerKeys.h"
#include "save/SavedGameDocument.h"
#include "scenarios/GameFixture.h"
#include "screens/GameOver.h"
#include "screens/GameReviveController.h"

#include "platform/store/Prefs.h"

#include <map>
#include <utility>
#include <variant>

using namespace platform;

namespace {

// Plays in the real game scene, ends the run through leaveAndRestart, and compares the board, tray
// and score of the resumed run with what was there before. Whatever a test needs from the old run
// is copied first, as piece names or a map of colours, because the restart puts a new engine in
// place of the one that held the scene. After the restart the pieces and the Instance pointers are
// looked up afresh.
class RestartScenario : public testsupport::GameFixture {
protected:
    // Loses focus (which saves), then starts a new engine over what that save wrote.
    void leaveAndRestart() {
        backend.focus(false);
        // The frame has to come before the restart: in it the game handles the lost focus, and the
        // next engine starts from what that wrote.
        step();
        restartOnWhatWasSaved();
    }
    // Keyed by cell, so comparing two of these maps checks which cells are filled and their
    // colours at once.
    static std::map<std::pair<int, int>, Color> filledCellColours() {
        return testsupport::filledCellColours(*BlockManager::Instance);
    }
    // Drops the piece of slot k on the first cell, row by row, where all of it fits.
    void dropWhereItFits(int k) {
        const Block& block = *piece(k)->getComponent<Block>();
        const BlockManager& board = *BlockManager::Instance;
        const auto fitsAt = [&](int row, int column) {
            for (const BlockShapeDetails& offset : block.ObjectDetails.objectBlocksids) {
                const BlockData* c = board.cellAt(row + offset.rowID, column + offset.columnId);
                // A null cell counts as blocked, so a shape that would stick out over the edge
                // does not fit there.
                if (!c || c->isFilled) return false;
            }
            return true;
        };
        // Slot k must hold a piece. If nothing fits, the loops end without a drop and without a
        // failure, so callers check the slots afterwards.
        for (int row = 0; row < board.TotalRows; ++row)
            for (int column = 0; column < board.TotalColumns; ++column)
                if (fitsAt(row, column)) {
                    dragPieceTo(k, row, column);
                    step(60);
                    return;
                }
    }
    int savedBlocks() {
        return GameDataManager::Instance->GameDoc.blockCount();
    }
};

TEST_F(RestartScenario, LeavingAtTheGameOverPanelStartsTheNextRunWithANewGameAtScoreZero) {
    startGame();
    ASSERT_TRUE(inGame());
    dragPieceTo(0, 4, 4);
    // Without points here, the zero expected after the restart would prove nothing.
    ASSERT_GT(GameController::Instance->Score(), 0);
    GamePlay::Instance->_gameOverController->Show(GameController::Instance->Score(), false);
    step(10);
    leaveAndRestart();
    ASSERT_TRUE(inGame());
    EXPECT_EQ(GameController::Instance->Score(), 0);
    EXPECT_EQ(filledCells(), 0);
    // The board has 10 x 10 cells and empty ones are stored too, so 100 saved blocks go together
    // with 0 filled cells.
    EXPECT_EQ(savedBlocks(), 100) << "a new game writes every cell into the document";
}

TEST_F(RestartScenario, LeavingRightAfterAPlacementDoesNotBringThePlacedPieceBack) {
    startGame();
    ASSERT_TRUE(inGame());
    ASSERT_NE(piece(1), nullptr);
    const std::string second = piece(1)->name(), third = piece(2)->name();
    dragPieceTo(0, 4, 4);
    const std::map<std::pair<int, int>, Color> placed = filledCellColours();
    ASSERT_FALSE(placed.empty());
    // The focus goes in the very next frame, before the tray has recorded its slots.
    leaveAndRestart();
    ASSERT_TRUE(inGame());
    EXPECT_EQ(filledCellColours(), placed) << "the same cells, in the same colours";
    EXPECT_EQ(piece(0), nullptr) << "the placed piece stays used";
    ASSERT_NE(piece(1), nullptr);
    ASSERT_NE(piece(2), nullptr);
    EXPECT_EQ(piece(1)->name(), second);
    EXPECT_EQ(piece(2)->name(), third);
}

TEST_F(RestartScenario, AResumedRunRefillsTheSlotUsedLastWithTheSameKind) {
    startGame();
    ASSERT_TRUE(inGame());
    // Using slots 0 and 1 leaves slot 2 as the last one, whose drop makes the tray refill.
    dropWhereItFits(0);
    dropWhereItFits(1);
    ASSERT_EQ(piece(0), nullptr);
    ASSERT_EQ(piece(1), nullptr);
    leaveAndRestart();
    ASSERT_TRUE(inGame());
    ASSERT_NE(piece(2), nullptr);
    BlockTrayManager& tray = *BlockTrayManager::Instance;
    const std::string last = BlockTrayManager::templateName(piece(2)->name());
    // From here every random draw gives another kind, so only the rule brings this one back.
    const std::string other = last == "Piece_Single" ? "Piece_Square2" : "Piece_Single";
    // The pool holds indices into blockList. With only the index of `other` left in it, a draw can
    // give no other kind, and `other` differs from `last` by construction.
    tray.ProbabilityPool.clear();
    for (std::size_t kind = 0; kind < tray.blockList.size(); ++kind)
        if (tray.blockList[kind]->name() == other) tray.ProbabilityPool.push_back(static_cast<int>(kind));
    ASSERT_FALSE(tray.ProbabilityPool.empty());
    dropWhereItFits(2);
    for (int k = 0; k < 3; ++k) ASSERT_NE(piece(k), nullptr) << "slot " << k;
    EXPECT_EQ(BlockTrayManager::templateName(piece(0)->name()), other);
    EXPECT_EQ(BlockTrayManager::templateName(piece(1)->name()), other);
    EXPECT_EQ(BlockTrayManager::templateName(piece(2)->name()), last) << "the slot used last, the same kind again";
}

TEST_F(RestartScenario, AGameLeftWithNoRoomIsDecidedAsSoonAsItIsResumed) {
    struct Case {
        const char* name;
        bool offerMadeBeforeLeaving;
    };
    for (Case c : {Case{"stopped during the revive offer, not closed", true}, Case{"closed before any check", false}}) {
        SCOPED_TRACE(c.name);
        // gtest sets the fixture up once per test, so each case rebuilds it by hand; the first
        // pass tears down the one gtest has just made.
        TearDown();
        SetUp();
        startGame();
        ASSERT_TRUE(inGame());
        dragPieceTo(0, 4, 4);
        step(60);
        fillWholeBoard();
        if (c.offerMadeBeforeLeaving) {
            // The failed drop is what brings up the offer; without it the board is full but
            // nothing has been decided yet.
            failADrop();
            ASSERT_TRUE(GamePlay::Instance->_gameReviveController->sceneObject().activeSelf());
        }
        // This run ends by losing focus, not by a quit, so an offer already made stays spent.
        leaveAndRestart();
        ASSERT_TRUE(inGame());
        ASSERT_EQ(filledCells(), 100) << "the dead board came back";
        step(2);
        EXPECT_EQ(GamePlay::Instance->_gameReviveController->sceneObject().activeSelf(), !c.offerMadeBeforeLeaving)
            << "an unused offer is made at once";
        EXPECT_EQ(GamePlay::Instance->_gameOverController->IsOpen, c.offerMadeBeforeLeaving)
            << "a used offer leads straight to the game-over panel";
    }
}

} // namespace
