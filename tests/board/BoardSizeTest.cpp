// The board of the scene is 10 x 10 whatever size the scene gives it: its records are the
// cells of rows and columns 0 to 9, numbered row by row, and no other.
#include "board/BlockManager.h"
#include "platform/ui/Collider2D.h"
#include "platform/ui/UiFixture.h"

#include <string>

using namespace platform;

namespace {

class BoardSize : public testsupport::UiFixture {
protected:
    // A board object holding cells "Block_r_c" for rows and columns 0 to 11.
    BlockManager& addBoard(int rows, int columns) {
        auto& node = canvas->createChild("Board");
        node.rect().setStretched();
        for (int r = 0; r < 12; ++r)
            for (int c = 0; c < 12; ++c) {
                const Vec2 at{static_cast<float>(c) * 40, static_cast<float>(-r) * 40};
                element(node, BlockManager::cellName(r, c), at, {36, 36});
            }
        auto& board = node.addComponent<BlockManager>();
        board.TotalRows = rows;
        board.TotalColumns = columns;
        return board;
    }
};

TEST_F(BoardSize, ABoardOfAnotherSizeInTheSceneIsTenByTen) {
    struct Case {
        int rows, columns;
    };
    for (const Case c : {Case{8, 12}, Case{12, 8}, Case{12, 12}, Case{0, 0}}) {
        SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.columns));
        TearDown();
        SetUp();
        BlockManager& board = addBoard(c.rows, c.columns);
        step();
        EXPECT_EQ(board.TotalRows, 10);
        EXPECT_EQ(board.TotalColumns, 10);
        ASSERT_EQ(board.BlockList.size(), 100u);
        for (std::size_t i = 0; i < board.BlockList.size(); ++i) {
            const BlockData& cell = *board.BlockList[i];
            EXPECT_EQ(cell.rowId, static_cast<int>(i) / 10) << i;
            EXPECT_EQ(cell.columnId, static_cast<int>(i) % 10) << i;
            EXPECT_EQ(cell.blockId, static_cast<int>(i)) << i;
        }
        EXPECT_FALSE(board.cellAt(10, 0));
        EXPECT_FALSE(board.cellAt(0, 10));
    }
}

} // namespace
