/*
 * Walks the games once, adding up details and collecting scores, then derives the averages,
 * medians and recent series from those scores. The last-ten and recent figures are cut from the
 * end of the list, so they rest on its order.
 */
#include "save/GameFigures.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

double mean(const std::vector<int>& scores) {
    if (scores.empty()) return 0;
    return std::accumulate(scores.begin(), scores.end(), 0.0) / static_cast<double>(scores.size());
}

// Sorts its own copy, so the caller's scores stay in playing order for addRecent.
double median(std::vector<int> scores) {
    if (scores.empty()) return 0;
    std::sort(scores.begin(), scores.end());
    const std::size_t n = scores.size();
    return n % 2 == 1 ? scores[n / 2] : (static_cast<double>(scores[n / 2 - 1]) + scores[n / 2]) / 2.0;
}

void addDetails(GameFigures& f, const platform::GameDetails& d) {
    f.lines += d.lines;
    f.bestMoveLines = std::max(f.bestMoveLines, d.bestMoveLines);
    f.revivesOffered += d.reviveOffered ? 1 : 0;
    f.revivesTaken += d.reviveTaken ? 1 : 0;
    f.playSeconds += d.playSeconds;
    for (std::size_t i = 0; i < f.movesByLines.size(); ++i) f.movesByLines[i] += d.movesByLines[i];
}

void addRecent(GameFigures& f, const std::vector<int>& scores) {
    const std::size_t n = scores.size();
    const std::size_t first = n > GameFigures::kRecentGames ? n - GameFigures::kRecentGames : 0;
    for (std::size_t i = first; i < n; ++i) {
        // The window may reach back before first: at i = 60 it covers 51 to 60, while at i = 3 it
        // starts at 0 and divides by 4.
        const std::size_t from = i + 1 > GameFigures::kShortRun ? i + 1 - GameFigures::kShortRun : 0;
        double sum = 0;
        for (std::size_t j = from; j <= i; ++j) sum += scores[j];
        f.recentScores.push_back(scores[i]);
        f.recentMovingAverage.push_back(sum / static_cast<double>(i + 1 - from));
    }
}

} // namespace

GameFigures computeFigures(const std::vector<platform::GameRecord>& games, int storedBest) {
    GameFigures f;
    std::vector<int> scores;
    scores.reserve(games.size());
    // Starts below 0 so that a first game with score 0 still sets the date.
    int recordedBest = -1;
    for (const platform::GameRecord& game : games) {
        scores.push_back(game.score);
        // A tie keeps the earlier game's date.
        if (game.score > recordedBest) {
            recordedBest = game.score;
            f.bestEndedAt = game.endedAt;
        }
        if (game.details) addDetails(f, *game.details);
    }
    f.games = static_cast<int>(games.size());
    f.best = std::max({0, storedBest, recordedBest});
    // A stored best of 900 over a recorded best of 700 belongs to no game here, so no date is
    // given.
    if (recordedBest != f.best) f.bestEndedAt.clear();
    const std::vector<int> lastTen(scores.end() - static_cast<std::ptrdiff_t>(std::min(scores.size(), GameFigures::kShortRun)),
                                   scores.end());
    f.averageLast10 = mean(lastTen);
    f.medianLast10 = median(lastTen);
    f.averageAll = mean(scores);
    f.medianAll = median(scores);
    addRecent(f, scores);
    return f;
}

// 2.5 gives 3 and -2.5 gives -2.
std::int64_t roundedFigure(double value) { return static_cast<std::int64_t>(std::floor(value + 0.5)); }

std::string playTimeText(double seconds) {
    const std::int64_t total = std::max<std::int64_t>(0, static_cast<std::int64_t>(seconds));
    const std::int64_t h = total / 3600, m = total / 60 % 60, s = total % 60;
    const auto two = [](std::int64_t v) {
        std::string digits = std::to_string(v);
        if (digits.size() < 2) digits.insert(digits.begin(), '0');
        return digits;
    };
    // From an hour up the seconds are dropped: 3905 s reads 1 h 05 min.
    if (h > 0) return std::to_string(h) + " h " + two(m) + " min";
    if (m > 0) return std::to_string(m) + " min " + two(s) + " s";
    return std::to_string(s) + " s";
}
