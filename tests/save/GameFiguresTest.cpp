// The statistics' figures against a calculation of their own over the same rows: plain
// loops over a copy, nth_element for medians, a window walked by hand for the moving average.
#include "save/GameFigures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

using platform::GameRecord;

// The sum is a double, so it neither overflows nor divides as integers; an empty list gives 0,
// which is also what the figures must show for no games.
double meanOf(std::vector<int> v) {
    double sum = 0;
    for (int x : v) sum += x;
    return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

// Takes a copy because nth_element reorders it. After that call v[mid] is in its sorted place with
// nothing larger before it, so for an even count the lower middle value is the maximum of the
// front part. {7, 1, 5, 3} has mid 2, upper 5 and lower 3, which gives 4; {9, 2, 4} has mid 1 and
// gives 4 directly.
double medianOf(std::vector<int> v) {
    if (v.empty()) return 0;
    const std::size_t mid = v.size() / 2;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(mid), v.end());
    const double upper = v[mid];
    if (v.size() % 2 == 1) return upper;
    const double lower = *std::max_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(mid));
    return (lower + upper) / 2;
}

// Rows 0, 3, 6 and so on always get details and the others by a coin toss, so longer histories mix
// both kinds. The day runs from 10 to 27 and then repeats, so order comes from the position in the
// list and not from the date.
std::vector<GameRecord> randomHistory(std::mt19937& random, int count) {
    std::vector<GameRecord> games;
    std::uniform_int_distribution<int> score(0, 5000), small(0, 9), coin(0, 1);
    for (int i = 0; i < count; ++i) {
        GameRecord g{"2026-12-" + std::to_string(10 + i % 18) + " 20:00:00", score(random), std::nullopt};
        if (coin(random) || i % 3 == 0) {
            platform::GameDetails d;
            d.movesByLines = {small(random), small(random), small(random), small(random)};
            // The details agree with each other: moves may exceed the sum by up to 9 that cleared
            // no line, and lines weigh each group by its size. {2, 0, 1, 0} means 2 + 3 = 5 lines
            // and a best move of 3.
            d.moves = d.movesByLines[0] + d.movesByLines[1] + d.movesByLines[2] + d.movesByLines[3] + small(random);
            d.lines = d.movesByLines[0] + 2 * d.movesByLines[1] + 3 * d.movesByLines[2] + 4 * d.movesByLines[3];
            d.bestMoveLines = d.movesByLines[3] ? 4 : d.movesByLines[2] ? 3 : d.movesByLines[1] ? 2 : d.movesByLines[0] ? 1 : 0;
            d.reviveOffered = coin(random);
            d.reviveTaken = d.reviveOffered && coin(random);
            // Multiples of 37.5 are exact in a double, so the order of adding can't change the
            // total.
            d.playSeconds = small(random) * 37.5;
            g.details = d;
        }
        games.push_back(g);
    }
    return games;
}

TEST(GameFigures, AgreeWithACalculationOfTheirOwnOverRandomHistories) {
    std::mt19937 random(20270102);
    // The counts sit on both sides of the two limits, 10 games for the recent figures and 50 for
    // the chart.
    for (int count : {0, 1, 2, 9, 10, 11, 49, 50, 51, 137}) {
        SCOPED_TRACE(count);
        const std::vector<GameRecord> games = randomHistory(random, count);
        // With 0 the best must come from the rows; with 4000 either side can win, as scores reach
        // 5000.
        const int storedBest = count % 2 ? 0 : 4000;
        const GameFigures f = computeFigures(games, storedBest);

        std::vector<int> all, lastTen;
        for (const GameRecord& g : games) all.push_back(g.score);
        // The size test keeps the unsigned subtraction from wrapping below 10 games; 11 games
        // start at index 1.
        for (std::size_t i = all.size() >= 10 ? all.size() - 10 : 0; i < all.size(); ++i) lastTen.push_back(all[i]);
        EXPECT_EQ(f.games, count);
        EXPECT_DOUBLE_EQ(f.averageAll, meanOf(all));
        EXPECT_DOUBLE_EQ(f.medianAll, medianOf(all));
        EXPECT_DOUBLE_EQ(f.averageLast10, meanOf(lastTen));
        EXPECT_DOUBLE_EQ(f.medianLast10, medianOf(lastTen));

        int best = storedBest;
        std::int64_t lines = 0, byLines[4] = {};
        int bestMove = 0, offered = 0, taken = 0;
        double seconds = 0;
        for (const GameRecord& g : games) {
            best = std::max(best, g.score);
            // A row without details still counts for the best score above, but adds nothing to the
            // sums below.
            if (!g.details) continue;
            lines += g.details->lines;
            bestMove = std::max(bestMove, g.details->bestMoveLines);
            offered += g.details->reviveOffered;
            taken += g.details->reviveTaken;
            seconds += g.details->playSeconds;
            for (int k = 0; k < 4; ++k) byLines[k] += g.details->movesByLines[static_cast<std::size_t>(k)];
        }
        EXPECT_EQ(f.best, best);
        EXPECT_EQ(f.lines, lines);
        EXPECT_EQ(f.bestMoveLines, bestMove);
        EXPECT_EQ(f.revivesOffered, offered);
        EXPECT_EQ(f.revivesTaken, taken);
        EXPECT_DOUBLE_EQ(f.playSeconds, seconds);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(f.movesByLines[static_cast<std::size_t>(k)], byLines[k]);

        // The chart: the last 50 scores, each with the mean of it and the nine before it.
        const std::size_t shown = std::min<std::size_t>(all.size(), 50);
        ASSERT_EQ(f.recentScores.size(), shown);
        ASSERT_EQ(f.recentMovingAverage.size(), shown);
        for (std::size_t k = 0; k < shown; ++k) {
            // With 137 games the first point is game 87, and its window reaches back to game 78,
            // outside the chart.
            const std::size_t at = all.size() - shown + k;
            EXPECT_EQ(f.recentScores[k], all[at]);
            std::vector<int> window;
            // j is tested before it is lowered, so the walk includes index 0 and ends there; game
            // 1 averages two scores.
            for (std::size_t j = at + 1; j-- > 0 && window.size() < 10;) window.push_back(all[j]);
            EXPECT_NEAR(f.recentMovingAverage[k], meanOf(window), 1e-9) << k;
        }
    }
}

TEST(GameFigures, TheBestIsDatedOnlyWhenARecordedGameReachedIt) {
    const std::vector<GameRecord> games = {{"2026-12-01 10:00:00", 300, std::nullopt},
                                           {"2026-12-02 10:00:00", 900, std::nullopt},
                                           {"2026-12-03 10:00:00", 900, std::nullopt}};
    EXPECT_EQ(computeFigures(games, 900).bestEndedAt, "2026-12-02 10:00:00") << "first reached";
    EXPECT_EQ(computeFigures(games, 0).best, 900);
    // A cleared history keeps the stored best, with no game to date it.
    const GameFigures cleared = computeFigures({}, 1200);
    EXPECT_EQ(cleared.best, 1200);
    EXPECT_EQ(cleared.bestEndedAt, "");
    // 1200 lies above the recorded scores, so no row may lend it a date.
    EXPECT_EQ(computeFigures(games, 1200).bestEndedAt, "");
    EXPECT_EQ(computeFigures({}, -5).best, 0) << "a stored best below 0 counts as none";
}

TEST(GameFigures, PlayTimeReadsInTheLargestUnitsThatMatter) {
    EXPECT_EQ(playTimeText(0), "0 s");
    EXPECT_EQ(playTimeText(45.9), "45 s");
    EXPECT_EQ(playTimeText(750), "12 min 30 s");
    // From an hour on the seconds are dropped, here 59, and the minutes take two digits.
    EXPECT_EQ(playTimeText(3 * 3600 + 5 * 60 + 59), "3 h 05 min");
    EXPECT_EQ(roundedFigure(549.5), 550);
    EXPECT_EQ(roundedFigure(549.49), 549);
}

} // namespace
