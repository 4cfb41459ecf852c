#pragma once
// A history of finished games for the statistics screen, kept through the game's own store:
// `games` games, the recent ones alternating tall and short so the average of 10 runs
// through the tall bars, the first the best, `best`. Each game has its moves' details, so
// every figure and both charts show. Main thread, after the app is open.
#include "platform/store/Prefs.h"

#include <string>

namespace testsupport {

inline void recordStatisticsHistory(int games, int best) {
    platform::GameDetails details;
    details.moves = 40;
    details.lines = 9;
    details.bestMoveLines = 4;
    details.movesByLines = {5, 2, 1, 1};
    details.reviveOffered = true;
    details.playSeconds = 3725;
    for (int i = 0; i < games; ++i) {
        const int score = i == 0 ? best : (i % 2 ? best * 9 / 10 : best / 10);
        const std::string day = std::to_string(10 + i % 18);
        platform::Prefs::recordGame({"2026-11-" + day + " 10:00:00", score, details});
    }
    platform::Prefs::setInt("BEST_SCORE", best);
}

} // namespace testsupport
