/*
 * Checks how moves add up into a game's tally, when a score counts as a new best, and that the
 * tally survives being written as text and parsed back.
 */
#include "save/GameTally.h"

#include <gtest/gtest.h>

namespace {

TEST(GameTally, CountsMovesByTheLinesTheyClearedAndTakesTheBestAtTheFirstMove) {
    GameTally t;
    EXPECT_FALSE(t.counts());
    t.addMove(0, 500);
    t.addMove(3, 520);
    t.addMove(6, 700);
    t.addMove(1, 800);
    EXPECT_TRUE(t.counts());
    EXPECT_EQ(t.bestBefore, 500) << "the best the game started against";
    EXPECT_EQ(t.moves, 4);
    EXPECT_EQ(t.lines, 10);
    EXPECT_EQ(t.bestMoveLines, 6);
    // The slots start at one line: 1 lands in the first, 3 in the third and 6 is capped into the
    // last, while the move that cleared nothing is in no slot.
    EXPECT_EQ(t.movesByLines, (std::array<int, 4>{1, 0, 1, 1}));
    EXPECT_TRUE(t.isNewBest(501));
    EXPECT_FALSE(t.isNewBest(500));
    GameTally first;
    first.addMove(0, 0);
    EXPECT_FALSE(first.isNewBest(10)) << "a first game has no best to pass";
}

TEST(GameTally, ItsTextReadsBackAndDamagedTextReadsAsNone) {
    GameTally t;
    t.addMove(2, 300);
    t.reviveOffered = true;
    t.playSeconds = 61.25;
    t.passedBest = true;
    EXPECT_EQ(GameTally::parse(t.textForm()), t);
    for (const char* damaged : {"", "moves=", "moves=-1", "moves=3;lines=x", "by_lines=1,2,3", "seconds=nan",
                                "revive_taken=2", "colour=red", "moves=3;;lines=1"})
        EXPECT_FALSE(GameTally::parse(damaged).has_value()) << damaged;
}

} // namespace
