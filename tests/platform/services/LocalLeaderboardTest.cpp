/*
 * Checks LocalLeaderboard on a text file with one line per score: date, score and board id,
 * separated by tabs. add appends a line, and best lists the highest scores of one id, skipping
 * lines it cannot read. The static readBest also tells a file it refuses, such as a link or a
 * pipe, from one that is merely absent. Several tests write the file by hand to reach states that
 * add would not produce.
 */
#include "platform/services/LocalLeaderboard.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {

DateTime day(int d, int hour = 12) {
    return {2026, 12, d, hour, 0, 0};
}

class LocalLeaderboardFile : public ::testing::Test {
  protected:
    std::filesystem::path file() const { return folder.path() / "leaderboard.tsv"; }
    testsupport::TempFolder folder;
};

} // namespace

TEST_F(LocalLeaderboardFile, KeepsScoresWithTheirDatesAcrossInstances) {
    {
        // The first board is gone before the second one opens, so the scores below can come only
        // from the file.
        LocalLeaderboard board(file());
        EXPECT_TRUE(board.add("board_a", 120, day(1)));
        EXPECT_TRUE(board.add("board_a", 4500, day(2, 21)));
    }
    LocalLeaderboard reopened(file());
    EXPECT_EQ(reopened.best("board_a", 10), (std::vector<ScoreEntry>{{4500, day(2, 21)}, {120, day(1)}}));
    EXPECT_EQ(testsupport::permissionBits(file()), 0600u);
}

TEST_F(LocalLeaderboardFile, BestTenAreHighestFirstAndEarlierWinsATie) {
    LocalLeaderboard board(file());
    const int scores[] = {50, 700, 20, 700, 90, 10, 300, 300, 5, 80, 1000, 60, 40};
    // Line i is dated 13 - i December, so the 700 at i = 1 gets the 12th and the 700 at i = 3 gets
    // the 10th. Ranking ties by position in the file would give the opposite order.
    for (int i = 0; i < 13; ++i)
        board.add("board_a", scores[i], day(13 - i)); // later lines, earlier days

    const auto best = board.best("board_a", 10);
    ASSERT_EQ(best.size(), 10u);
    // Thirteen scores were added, so the lowest three, 20, 10 and 5, drop out.
    const std::vector<std::int64_t> expected = {1000, 700, 700, 300, 300, 90, 80, 60, 50, 40};
    for (std::size_t i = 0; i < best.size(); ++i)
        EXPECT_EQ(best[i].score, expected[i]) << i;
    EXPECT_EQ(best[1].when, day(10)); // the 700 of 10 December ranks above that of 12 December
    EXPECT_EQ(best[2].when, day(12));
    EXPECT_EQ(board.best("board_a", 3).size(), 3u);
}

TEST_F(LocalLeaderboardFile, ADamagedFileKeepsItsReadableLines) {
    // Only the 300 and the 400 are whole. The others fail on a missing field, trailing letters, an
    // empty score, month 13, a number beyond 64 bits, or spaces instead of tabs. The binary line
    // is built with a length of 6 because it starts with a nul byte.
    testsupport::writeFile(file(), "2026-12-01 10:00:00\t300\tboard_a\n"
                                   "garbage\n"
                                   "\n"
                                   "2026-12-01 10:00:00\t12x\tboard_a\n"
                                   "2026-12-01 10:00:00\t\tboard_a\n"
                                   "2026-13-01 10:00:00\t999\tboard_a\n"
                                   "2026-12-01 10:00:00\t99999999999999999999\tboard_a\n"
                                   "2026-12-01 10:00:00 777 board_a\n" +
                                       std::string("\0\xff\x01\t\t\n", 6) +
                                       "2026-12-02 11:00:00\t400\tboard_a\n"
                                       "2026-12-03 12:00:00\t5"); // cut off while 5000 was written
    LocalLeaderboard board(file());
    EXPECT_EQ(board.best("board_a", 10), (std::vector<ScoreEntry>{{400, day(2, 11)}, {300, day(1, 10)}}));

    // The file ends in the middle of a line, so add must start a new one; glued to the cut-off 5,
    // the 350 would be unreadable.
    EXPECT_TRUE(board.add("board_a", 350, day(4)));
    EXPECT_EQ(board.best("board_a", 2), (std::vector<ScoreEntry>{{400, day(2, 11)}, {350, day(4)}}));
}

TEST_F(LocalLeaderboardFile, AMissingFileIsAnEmptyBoardAndAnIdCannotSplitALine) {
    LocalLeaderboard board(file());
    EXPECT_TRUE(board.best("board_a", 10).empty());
    // Written raw, this id would start a second line in the file. Looking it up by the same text
    // still finds the 7, so the lookup must match the id in the form add stores it.
    const std::string evil = "evil\tid\n2026-12-01 10:00:00\t999999";
    EXPECT_TRUE(board.add(evil, 7, day(5)));
    EXPECT_EQ(board.best(evil, 10), (std::vector<ScoreEntry>{{7, day(5)}}));
    EXPECT_TRUE(board.best("board_a", 10).empty());
}

TEST_F(LocalLeaderboardFile, OnlyThisLeaderboardsScoresOfZeroOrMoreAreListed) {
    // Zero counts as a score and -20 does not. Ids must match in full: board_a2 only begins with
    // board_a, and a line with an empty id belongs to neither board.
    testsupport::writeFile(file(), "2026-12-01 10:00:00\t300\tboard_a\n"
                                   "2026-12-01 11:00:00\t9000\tboard_b\n"
                                   "2026-12-01 12:00:00\t-20\tboard_a\n"
                                   "2026-12-01 13:00:00\t0\tboard_a\n"
                                   "2026-12-01 14:00:00\t800\tboard_a2\n"
                                   "2026-12-01 15:00:00\t700\t\n");
    LocalLeaderboard board(file());
    EXPECT_EQ(board.best("board_a", 10), (std::vector<ScoreEntry>{{300, day(1, 10)}, {0, day(1, 13)}}));
    EXPECT_EQ(board.best("board_b", 10), (std::vector<ScoreEntry>{{9000, day(1, 11)}}));
}

// The board is read as the appends open it: a link in its place is not followed (the
// scores it points at are someone else's) and a pipe is not waited on.
TEST_F(LocalLeaderboardFile, APipeOrALinkInItsPlaceIsRefusedWithoutWaiting) {
    const std::filesystem::path elsewhere = folder.path() / "elsewhere.tsv";
    // The target holds a valid score for the same id, so following the link would show up as a 300
    // in the result.
    testsupport::writeFile(elsewhere, "2026-12-01 10:00:00\t300\tboard_a\n");
    const std::function<void()> makeInItsPlace[] = {
        [&] { std::filesystem::create_symlink(elsewhere, file()); },
        [&] { ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0); },
    };
    for (const auto& make : makeInItsPlace) {
        // On the first round nothing is there and remove simply returns false. On the second it
        // deletes the link itself, not the file it points at.
        std::filesystem::remove(file());
        make();
        // Should the read wait on the pipe after all, opening its other end lets it go.
        auto read = std::async(std::launch::async, [this] { return LocalLeaderboard::readBest(file(), "board_a", 10); });
        if (read.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            // O_NONBLOCK makes this open fail at once if no reader is there, so the rescue cannot
            // hang as well. Without it a stuck read would block read.get() for good.
            const int writer = ::open(file().c_str(), O_WRONLY | O_NONBLOCK);
            ADD_FAILURE() << "the read waited";
            if (writer >= 0) ::close(writer);
        }
        const LocalLeaderboard::Reading reading = read.get();
        EXPECT_TRUE(reading.refused);
        EXPECT_TRUE(reading.best.empty());
    }
    EXPECT_EQ(testsupport::readFile(elsewhere), "2026-12-01 10:00:00\t300\tboard_a\n");
    // A missing file is an ordinary empty board, so refused has to stay false for it.
    EXPECT_FALSE(LocalLeaderboard::readBest(folder.path() / "absent.tsv", "board_a", 10).refused);
}
