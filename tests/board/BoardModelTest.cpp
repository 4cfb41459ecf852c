// The board's own rules, asked of the board directly: the address each cell object carries,
// whether a piece fits at an address, what a placed piece covers, and which columns and rows
// are full, in the order their bursts come.
#include "board/BlockManager.h"
#include "board/BlockShape.h"
#include "board/BoardCell.h"
#include "platform/ui/UiFixture.h"

#include <ostream>
#include <string>
#include <vector>

using namespace platform;

// Found by the test framework next to the type, so a failed comparison names the cells.
void PrintTo(const CellAddress& a, std::ostream* os) { *os << "(" << a.row << ", " << a.column << ")"; }

namespace {

// Filled cells are told from empty ones by comparing colours exactly, so this and kEmpty must stay
// different.
constexpr Color kRed{0.9f, 0.2f, 0.2f, 1};
constexpr Color kEmpty{0.1f, 0.1f, 0.2f, 1};

std::string text(CellAddress a) { return "(" + std::to_string(a.row) + ", " + std::to_string(a.column) + ")"; }

// SetUp builds only the scene objects, a 10 by 10 grid of named cells under one parent, with no
// board component on it yet. A test can therefore add further children first and then call
// startBoard, which has to come before anything that asks the board.
class BoardModel : public testsupport::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        boardObject = &canvas->createChild("Board");
        boardObject->rect().setStretched();
        // Rows run down the screen, so y falls as the row grows: the cell at row 2, column 3 sits
        // at (120, -80). A pitch of 40 with 36 wide cells leaves a gap of 4.
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 10; ++c)
                element(*boardObject, BlockManager::cellName(r, c), {static_cast<float>(c) * 40, static_cast<float>(-r) * 40}, {36, 36});
    }

    // The board's first run comes with the next step; children added before it are seen.
    BlockManager& startBoard() {
        auto& manager = boardObject->addComponent<BlockManager>();
        // Set before the step that first runs the board; the placement test expects this colour on
        // each cell left unfilled.
        manager.SetBlockColor(kEmpty);
        step();
        return manager;
    }

    // Takes only addresses from 0 to 9, whose objects SetUp made, as the lookup's result is
    // dereferenced unchecked.
    SceneObject& cell(int row, int column) { return *boardObject->findChild(BlockManager::cellName(row, column)); }

    // Offsets are row then column, counted from the anchor: {1, 0} is the cell below it and {0,
    // -1} the cell to its left.
    static BlockShape shape(std::vector<BlockShapeDetails> offsets) {
        BlockShape piece;
        piece.objectBlocksids = std::move(offsets);
        piece.blockColor = kRed;
        return piece;
    }

    // Writes the cells straight through setCell with no fit test, so a test can build any
    // position. A cell may be listed twice, as where a full row crosses a full column.
    static void fill(BlockManager& board, const std::vector<CellAddress>& cells) {
        for (const CellAddress& c : cells) board.setCell(c.row, c.column, true, kRed);
    }

    // Keeps the order of BlockList, which the tests expect to run row by row. Expected lists must
    // be written in that order too, since vectors compare element by element.
    static std::vector<CellAddress> filledCells(const BlockManager& board) {
        std::vector<CellAddress> cells;
        for (const auto& cell : board.BlockList)
            if (cell->isFilled) cells.push_back(cell->address());
        return cells;
    }

    // Replaced by each SetUp, so a reference taken from it before a reset must not be used
    // afterwards.
    SceneObject* boardObject = nullptr;
};

// The near-miss names each break the pattern in one way: no column, a negative row, a row that is
// no number, row 10 past the last, trailing text, a leading zero. Block_03_5 matters most, because
// read as plain numbers it would claim (3, 5), the address of a real cell.
TEST_F(BoardModel, EachCellObjectCarriesItsAddressAndOnlyTheBoardsCellsDo) {
    // Objects the board holds beside its cells, named almost as cells are.
    for (const char* name : {"Block_3", "Block_-1_2", "Block_x_2", "Block_10_0", "Block_0_9_extra", "Block_03_5"})
        element(*boardObject, name, {0, 0}, {36, 36});
    // Bears the same name as a real cell but hangs from the canvas, so an address worked out from
    // the name alone would fail here.
    auto& elsewhere = element(*canvas, BlockManager::cellName(3, 5), {0, 0}, {36, 36});
    BlockManager& board = startBoard();

    // (3, 5) and (5, 3) are both asked so that swapping row and column shows up.
    for (const CellAddress a : {CellAddress{0, 0}, CellAddress{3, 5}, CellAddress{5, 3}, CellAddress{9, 9}}) {
        SCOPED_TRACE(text(a));
        EXPECT_EQ(BoardCell::addressOf(&cell(a.row, a.column)), a);
        EXPECT_EQ(board.cellObject(a), &cell(a.row, a.column));
    }
    for (const char* name : {"Block_3", "Block_-1_2", "Block_x_2", "Block_10_0", "Block_0_9_extra", "Block_03_5"})
        EXPECT_EQ(BoardCell::addressOf(boardObject->findChild(name)), std::nullopt) << name;
    EXPECT_EQ(BoardCell::addressOf(&elsewhere), std::nullopt) << "a cell's name outside the board";
    EXPECT_EQ(BoardCell::addressOf(boardObject), std::nullopt);
    EXPECT_EQ(BoardCell::addressOf(nullptr), std::nullopt);
    EXPECT_EQ(board.cellObject({10, 0}), nullptr);
    EXPECT_EQ(board.cellObject({-1, 3}), nullptr);

    // A new game rebuilds the records; the objects keep their addresses.
    board.ReInitializeBlocks();
    EXPECT_EQ(BoardCell::addressOf(&cell(7, 2)), (CellAddress{7, 2}));
    EXPECT_EQ(board.cellObject({7, 2}), &cell(7, 2));
}

// All cases share one board, which works because asking places nothing: the upward piece at (1, 0)
// still needs (0, 0), which the first case already found free.
TEST_F(BoardModel, APieceFitsWhereItsCellsAndItsAnchorAreOnTheBoardAndEmpty) {
    BlockManager& board = startBoard();
    fill(board, {{4, 5}, {6, 6}});
    const BlockShape one = shape({{0, 0}});
    const BlockShape across = shape({{0, 0}, {0, 1}, {0, 2}});
    const BlockShape down = shape({{0, 0}, {1, 0}, {2, 0}});
    const BlockShape upward = shape({{0, 0}, {-1, 0}});
    // Its reference cell is not one of its cells: the anchor is the cell left of them.
    const BlockShape beside = shape({{0, 1}, {1, 1}});
    // The piece is held by reference, so the shapes are named constants that outlive the loop.
    struct Case {
        const char* what;
        const BlockShape& piece;
        CellAddress anchor;
        bool fits;
    };
    for (const Case c : {
             // Across covers three columns: from (0, 7) it ends at column 9, from (0, 8) it would
             // need column 10, and from (4, 3) it meets the filled (4, 5). Beside at (6, 6) covers
             // (6, 7) and (7, 7), both empty, so only its filled anchor refuses it.
             Case{"top-left corner", one, {0, 0}, true},
             Case{"bottom-right corner", one, {9, 9}, true},
             Case{"below the board", one, {10, 0}, false},
             Case{"above the board", one, {-1, 0}, false},
             Case{"right of the board", one, {0, 10}, false},
             Case{"left of the board", one, {0, -1}, false},
             Case{"on a filled cell", one, {4, 5}, false},
             Case{"to the right edge", across, {0, 7}, true},
             Case{"over the right edge", across, {0, 8}, false},
             Case{"to the bottom edge", down, {7, 0}, true},
             Case{"over the bottom edge", down, {8, 0}, false},
             Case{"over the top edge", upward, {0, 0}, false},
             Case{"below the top edge", upward, {1, 0}, true},
             Case{"a covered cell filled", across, {4, 3}, false},
             Case{"beside a filled cell", across, {4, 6}, true},
             Case{"an anchor it does not cover, filled", beside, {6, 6}, false},
             Case{"an anchor it does not cover, empty", beside, {6, 4}, true},
             Case{"its cells over the right edge", beside, {0, 9}, false},
         }) {
        EXPECT_EQ(board.pieceFitsAt(c.piece, c.anchor), c.fits) << c.what << " " << text(c.anchor);
    }
}

TEST_F(BoardModel, APieceFitsAnywhereOnlyWhileSomeEmptyCellTakesIt) {
    BlockManager& board = startBoard();
    // Every cell filled but (2, 3) and (2, 4).
    for (const auto& cell : board.BlockList)
        if (cell->address() != CellAddress{2, 3} && cell->address() != CellAddress{2, 4})
            board.setCell(cell->rowId, cell->columnId, true, kRed);
    EXPECT_TRUE(board.pieceFitsAnywhere(shape({{0, 0}, {0, 1}})));
    // The gap is two cells side by side in row 2, so an upright piece finds no room although two
    // cells are empty.
    EXPECT_FALSE(board.pieceFitsAnywhere(shape({{0, 0}, {1, 0}})));
    EXPECT_FALSE(board.pieceFitsAnywhere(shape({{0, 0}, {0, 1}, {0, 2}})));
    // Leaves (2, 3) as the only empty cell, enough for a single block until it is filled as well.
    board.setCell(2, 4, true, kRed);
    EXPECT_TRUE(board.pieceFitsAnywhere(shape({{0, 0}})));
    board.setCell(2, 3, true, kRed);
    EXPECT_FALSE(board.pieceFitsAnywhere(shape({{0, 0}})));
}

TEST_F(BoardModel, APlacedPieceCoversItsCellsInItsColourOnlyFromAnEmptyAnchor) {
    struct Case {
        const char* what;
        std::vector<CellAddress> before;
        std::vector<BlockShapeDetails> offsets;
        CellAddress anchor;
        // What placePiece returns: whether the anchor was accepted, not whether every cell of the
        // piece was covered.
        bool placed;
        std::vector<CellAddress> after;
    };
    for (const Case& c : {
             // In the last case the anchor (5, 8) is taken, (5, 9) is already filled and (5, 10)
             // is off the board, yet the result is true.
             Case{"an L", {}, {{0, 0}, {1, 0}, {1, 1}}, {3, 3}, true, {{3, 3}, {4, 3}, {4, 4}}},
             Case{"on the corner", {}, {{0, 0}, {0, -1}}, {9, 9}, true, {{9, 8}, {9, 9}}},
             Case{"a filled anchor", {{3, 3}}, {{0, 0}, {0, 1}}, {3, 3}, false, {{3, 3}}},
             Case{"an anchor off the board", {}, {{0, 0}, {0, 1}}, {-1, 0}, false, {}},
             // Placement runs after the fit test; a cell it cannot take is passed over.
             Case{"cells off the board or filled", {{5, 9}}, {{0, 0}, {0, 1}, {0, 2}}, {5, 8}, true, {{5, 8}, {5, 9}}},
         }) {
        SCOPED_TRACE(c.what);
        BlockManager& board = startBoard();
        fill(board, c.before);
        EXPECT_EQ(board.placePiece(shape(c.offsets), c.anchor), c.placed);
        EXPECT_EQ(filledCells(board), c.after);
        // Looks at the whole board, so a refused placement that had painted a cell anyway would be
        // caught.
        for (const auto& cell : board.BlockList)
            EXPECT_EQ(cell->block->color(), cell->isFilled ? kRed : kEmpty) << text(cell->address());
        // Run by hand to give the next case an empty board. Ending with SetUp also leaves the
        // fixture ready for the framework's own TearDown after the last case.
        TearDown();
        SetUp();
    }
}

TEST_F(BoardModel, FullColumnsComeFirstThenFullRowsEachInAscendingOrder) {
    // A short form of a full line, its direction and index, with == so that whole lists can be
    // compared.
    struct Line {
        bool column;
        int index;
        bool operator==(const Line&) const = default;
    };
    const auto rowOf = [](int r) {
        std::vector<CellAddress> cells;
        for (int c = 0; c < 10; ++c) cells.push_back({r, c});
        return cells;
    };
    const auto columnOf = [](int c) {
        std::vector<CellAddress> cells;
        for (int r = 0; r < 10; ++r) cells.push_back({r, c});
        return cells;
    };
    const auto join = [](std::vector<std::vector<CellAddress>> parts) {
        std::vector<CellAddress> all;
        for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    // Row 4 without its last cell, (4, 9).
    std::vector<CellAddress> rowFourButOne = rowOf(4);
    rowFourButOne.pop_back();
    std::vector<CellAddress> everything;
    std::vector<Line> everyLine;
    for (int i = 0; i < 10; ++i) everything = join({everything, rowOf(i)});
    // Columns are added before rows, as the order is part of what is checked: 20 lines for a full
    // board.
    for (int i = 0; i < 10; ++i) everyLine.push_back({true, i});
    for (int i = 0; i < 10; ++i) everyLine.push_back({false, i});
    struct Case {
        const char* what;
        std::vector<CellAddress> filled;
        std::vector<Line> full;
    };
    for (const Case& c : {
             Case{"an empty board", {}, {}},
             Case{"a row short of one cell", rowFourButOne, {}},
             Case{"one row", rowOf(3), {{false, 3}}},
             Case{"one column", columnOf(7), {{true, 7}}},
             Case{"rows and columns filled in another order",
                  join({rowOf(9), columnOf(5), rowOf(0), columnOf(2)}),
                  {{true, 2}, {true, 5}, {false, 0}, {false, 9}}},
             Case{"the whole board", everything, everyLine},
         }) {
        SCOPED_TRACE(c.what);
        BlockManager& board = startBoard();
        fill(board, c.filled);
        const std::vector<BlockManager::Line> lines = board.fullLines();
        std::vector<Line> found;
        for (const BlockManager::Line& line : lines) {
            // Stops the test before line[0] and line[1] are read from a line that is too short.
            ASSERT_EQ(line.size(), 10u);
            // The first two cells tell the direction: row 3 starts (3, 0), (3, 1), whose columns
            // differ, while column 7 starts (0, 7), (1, 7), whose columns match.
            const bool column = line[0]->columnId == line[1]->columnId;
            found.push_back({column, column ? line[0]->columnId : line[0]->rowId});
            // A line's cells run from row 0 (or column 0) on, each of them the board's own.
            for (std::size_t i = 0; i < line.size(); ++i) {
                // At i = 4, column 7 should hold (4, 7) and row 3 should hold (3, 4).
                const CellAddress expected = column ? CellAddress{static_cast<int>(i), found.back().index}
                                                    : CellAddress{found.back().index, static_cast<int>(i)};
                EXPECT_EQ(line[i]->address(), expected);
                EXPECT_EQ(line[i], board.findCell(expected.row, expected.column));
            }
        }
        EXPECT_EQ(found, c.full);
        TearDown();
        SetUp();
    }
}

} // namespace
