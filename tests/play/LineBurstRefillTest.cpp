// A cleared line bursts cell by cell over several frames, while the model has freed all of
// its cells at once. A piece dropped on one of those cells before its burst gets there
// must keep it: filled, in its colour, and saved as filled.
#include "play/PlaySceneFixture.h"

using namespace platform;

namespace {

class LineBurstRefill : public testsupport::PlaySceneFixture {
public:
    static constexpr Color kBlue{0.2f, 0.3f, 0.9f, 1};

    std::string savedFill(int row, int column) {
        auto saved = data().GameDoc.readBlock(row, column);
        return saved ? (saved->isFill ? "True" : "False") : "none";
    }
    // Fills row 5 but its first cell, in blue, and drops a one-cell piece from slot 0
    // there, which clears the row.
    SceneObject& clearRowFiveAndHoldTheNextPieceOver(int column) {
        fillRow(5, 0);
        for (int c = 1; c < 10; ++c) fillCell(5, c, kBlue);
        addPiece(0, {{0, 0}});
        SceneObject& second = addPiece(1, {{0, 0}});
        step();
        dropOn(0, 5, 0);
        press(1);
        beginDrag();
        dragReferenceTo(second, cellScreen(5, column));
        return second;
    }
};

TEST_F(LineBurstRefill, APieceOnAFreedCellOutlivesTheBurstThatReachesItLater) {
    clearRowFiveAndHoldTheNextPieceOver(9);
    ASSERT_EQ(record(5, 9)->block->color(), kBlue) << "the burst has not reached the last cell yet";
    release();
    step(20);
    EXPECT_TRUE(record(5, 9)->isFilled);
    EXPECT_EQ(record(5, 9)->block->color(), kRed);
    EXPECT_EQ(savedFill(5, 9), "True");
    EXPECT_EQ(filledCount(), 1);
    EXPECT_EQ(scores().Score(), 11 + 1);
}

TEST_F(LineBurstRefill, TheBurstOfARefilledCellShowsTheColourItWasClearedIn) {
    clearRowFiveAndHoldTheNextPieceOver(9);
    release();
    step(12);
    std::vector<Color> colours;
    for (SceneObject* copy : bursts()) colours.push_back(copy->getComponent<Image>()->color());
    ASSERT_FALSE(colours.empty());
    EXPECT_EQ(colours.back(), kBlue) << "the last copy is the refilled cell's, in the line's colour";
}

TEST_F(LineBurstRefill, CellsOfTheLineLeftAloneStillEndEmpty) {
    clearRowFiveAndHoldTheNextPieceOver(9);
    release();
    step(20);
    for (int c = 0; c < 9; ++c) {
        EXPECT_FALSE(record(5, c)->isFilled) << c;
        EXPECT_EQ(record(5, c)->block->color(), kEmpty) << c;
        EXPECT_EQ(savedFill(5, c), "False") << c;
    }
}

} // namespace
