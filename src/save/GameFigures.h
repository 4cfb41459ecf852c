#pragma once
// GameFigures: what the statistics screen and `vornel --stats` show, computed from the
// history of finished games (oldest first) and the stored best score, which outlives a
// clearing of the history. A game known only by its date and score (brought in from the
// leaderboard) counts in the games, the best and the averages, and nowhere else. Averages
// and medians are of final scores; a median of an even count is the mean of the middle two.
// Pure functions; any thread.
#include "platform/store/GameRecord.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct GameFigures {
    static constexpr std::size_t kRecentGames = 50; // the chart's games
    static constexpr std::size_t kShortRun = 10;    // "the last 10", and the moving average's window

    int games = 0;
    int best = 0;
    std::string bestEndedAt; // when the best was first reached; empty when no recorded game has it
    double averageLast10 = 0;
    double medianLast10 = 0;
    double averageAll = 0;
    double medianAll = 0;
    std::int64_t lines = 0;
    int bestMoveLines = 0;
    int revivesTaken = 0;
    int revivesOffered = 0;
    double playSeconds = 0;
    std::array<std::int64_t, 4> movesByLines{}; // moves that cleared 1, 2, 3, 4 or more lines

    // The last kRecentGames scores, oldest first, with the mean of each and the up to nine
    // games before it (earlier games than the chart's included).
    std::vector<int> recentScores;
    std::vector<double> recentMovingAverage;
};

GameFigures computeFigures(const std::vector<platform::GameRecord>& games, int storedBest);

// Shown and printed as whole numbers, halves rounded up.
std::int64_t roundedFigure(double value);
// "1 h 05 min", "12 min 30 s", "45 s".
std::string playTimeText(double seconds);
